/*
 * Tests an update from the manifest check to the installed files, against a local HTTPS server and
 * a temporary home. check() fetches Updates.xml, verifies its signature when a key is set, and
 * compares its version with the running one. The manifest it returns goes to download(), which
 * fills a staging folder, and then to writeScript(), whose shell script moves the files into the
 * program folder. The order matters: the script has nothing to install before the download.
 * Helpers build manifests, sign them and pretend that a program is still running.
 */
#include "core/update/Updater.h"
#include "../store/TempHome.h"
#include "HttpsFixture.h"
#include "core/net/HttpClient.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "core/text/Digest.h"
#include "core/update/UpdateManifest.h"
#include "core/update/UpdateSignature.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <thread>

using namespace gw::update;

namespace {

// The folder with ca.pem, the authority that settings() hands to the updater for checking the
// server's certificate.
const std::string kTls = std::string(GW_TEST_DATA_DIR) + "/tls/";
using gw::test::HttpsFixture;

// Builds the XML of a manifest. Names are inserted without escaping, so a test has to pass names
// that are valid XML text. An empty hash leaves out the Sha256 element instead of writing an empty
// one.
std::string manifest(const std::string& version, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string xml = "<?xml version=\"1.0\"?><Updates><Details><ApplicationName>GW</ApplicationName><Version>"
        + version + "</Version></Details><ChangeLog>c</ChangeLog><Instructions>";
    for (const auto& [name, sha] : files)
        xml += "<File><Name>" + name + "</Name>" + (sha.empty() ? "" : "<Sha256>" + sha + "</Sha256>") + "</File>";
    return xml + "</Instructions></Updates>";
}

// An Ed25519 key pair: the public half as the setting writes it, and a signer.
struct SigningKey
{
    // Makes a new key pair for each object, so no private key has to be kept with the test data.
    SigningKey()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
        unsigned char raw[32];
        std::size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &length);
        // 32 bytes become 44 Base64 characters and a closing zero, which fit into the 64. The zero
        // is what ends the string taken from this buffer.
        unsigned char encoded[64] = {};
        EVP_EncodeBlock(encoded, raw, 32);
        publicKey = reinterpret_cast<const char*>(encoded);
    }
    ~SigningKey() { EVP_PKEY_free(key); }
    // Returns the raw 64 bytes of the signature, not Base64 as for the public key; the tests serve
    // them in this form as Updates.xml.sig.
    std::string sign(const std::string& text) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // The digest has to be null because Ed25519 does its own hashing. For the same reason the
        // text is signed in one EVP_DigestSign call and not fed in parts.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        std::string signature(64, '\0');
        std::size_t length = signature.size();
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(context);
        return signature;
    }
    // Owned by this object and freed in the destructor.
    EVP_PKEY* key = nullptr;
    std::string publicKey;
};

TEST(UpdateManifest, VersionsCompareAsNumbersAndNamesMustBePlain)
{
    const struct
    {
        const char* a;
        const char* b;
        // The sign compareVersions must return: 1 if a is newer, -1 if older, 0 if equal. 1.10.0
        // beats 1.9.3 because 10 is greater than 9 as a number, missing parts count as zero, and a
        // part that is no number ranks below 0.
        int order;
    } versions[] = { { "1.10.0", "1.9.3", 1 }, { "1.2", "1.2.0", 0 },       { "0.1.0", "0.1.1", -1 },
                     { "2", "10", -1 },        { "1.0.beta", "1.0.0", -1 }, { "1.0.0.1", "1.0", 1 } };
    for (const auto& v : versions)
        EXPECT_EQ(compareVersions(v.a, v.b), v.order) << v.a << " " << v.b;

    std::string error;
    const auto good
        = parseManifest(manifest("1.2.0", { { "gwcollect", "" }, { "库.dat", std::string(64, 'A') } }), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->version, "1.2.0");
    ASSERT_EQ(good->files.size(), 2u);
    // The hash was given in capitals and is stored in lower case.
    EXPECT_EQ(good->files[1].sha256, std::string(64, 'a'));
    // Each name could lead out of the folder or be taken for an option: both kinds of slash, a
    // leading dash, the parent folder and the empty name.
    for (const char* bad : { "../evil", "a/b", "a\\b", "-rf", "..", "" }) {
        EXPECT_FALSE(parseManifest(manifest("1.2.0", { { bad, "" } }), error)) << bad;
        EXPECT_NE(error.find("unsafe"), std::string::npos) << bad << ": " << error;
    }
    // The name is fine here; the hash is refused because it is not 64 hex digits long.
    EXPECT_FALSE(parseManifest(manifest("1.2.0", { { "a", "123" } }), error));
    EXPECT_FALSE(parseManifest("<NotUpdates/>", error));
    EXPECT_FALSE(parseManifest("<Updates><Details/></Updates>", error));
    // Entities are not expanded: no file of the machine finds its way into a manifest.
    const auto entity = parseManifest("<!DOCTYPE u [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                      "<Updates><Details><Version>1&x;</Version></Details></Updates>",
                                      error);
    // Either outcome will do: the manifest is refused, or it is accepted without the file's
    // content, which the word root would give away.
    EXPECT_TRUE(!entity || entity->version.find("root") == std::string::npos);
}

class UpdaterTest : public testing::Test
{
protected:
    Updater::Settings settings(const std::string& key = {})
    {
        // In order: address, public key, authority file, program folder and running version. An
        // empty key means that signatures are not asked for.
        return { m_https.base(), key, kTls + "ca.pem", m_program, "1.0.0" };
    }

    // Members are built in the order they are declared. m_home has to come first because m_program
    // asks it for its root.
    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    std::filesystem::path m_program = m_home.root() / "bin";
    HttpsFixture m_https;
};

TEST_F(UpdaterTest, OffersOnlyANewerVersionOverVerifiedHttps)
{
    std::filesystem::create_directories(m_program);
    // Each version is compared with the running 1.0.0 from settings(), so "1.0" counts as the
    // same.
    for (const auto& [version, offer] :
         std::vector<std::pair<std::string, Updater::Offer>> { { "1.10.0", Updater::Offer::Newer },
                                                               { "1.0", Updater::Offer::Same },
                                                               { "0.9.9", Updater::Offer::Older } }) {
        m_https.put("Updates.xml", manifest(version, { { "gwcollect", "" } }));
        Updater updater(settings());
        const auto check = updater.check();
        EXPECT_EQ(check.offer, offer) << version << ": " << check.message;
    }
    // Without the test authority the server's certificate does not verify.
    auto untrusted = settings();
    untrusted.caFile.clear();
    const auto refused = Updater(untrusted).check();
    EXPECT_EQ(refused.offer, Updater::Offer::Failed);
    EXPECT_NE(refused.message.find("not reachable"), std::string::npos) << refused.message;
    // Nothing at the address: said so.
    auto missing = settings();
    missing.baseUrl = m_https.base() + "none/";
    EXPECT_NE(Updater(missing).check().message.find("HTTP 404"), std::string::npos);
    // Default settings hold no address; the message has to name the setting that is empty.
    EXPECT_NE(Updater({}).check().message.find("BaseURL"), std::string::npos);
}

TEST_F(UpdaterTest, ASignedManifestAndItsHashesDecide)
{
    std::filesystem::create_directories(m_program);
    const SigningKey key;
    const std::string binary = "new program";
    // The hash is taken from the very bytes served below, so the first download matches.
    const std::string xml = manifest("2.0.0", { { "gwcollect", gw::text::sha256Hex(binary) } });
    m_https.put("Updates.xml", xml);
    m_https.put("gwcollect", binary);

    // A key is set: no signature, or a wrong one, refuses the update.
    EXPECT_NE(Updater(settings(key.publicKey)).check().message.find("not signed"), std::string::npos);
    // A genuine signature by the right key, but over a text one blank longer. It is found, so the
    // complaint changes from a missing signature to one that does not match.
    m_https.put("Updates.xml.sig", key.sign(xml + " "));
    EXPECT_NE(Updater(settings(key.publicKey)).check().message.find("does not match"), std::string::npos);
    m_https.put("Updates.xml.sig", key.sign(xml));
    Updater updater(settings(key.publicKey));
    const auto check = updater.check();
    ASSERT_EQ(check.offer, Updater::Offer::Newer) << check.message;
    std::string message;
    ASSERT_TRUE(updater.download(check.manifest, message)) << message;
    EXPECT_EQ(TempHome::readBytes(updater.stagingFolder() / "gwcollect"), binary);

    // A file that is not what the manifest says is refused, and nothing stays behind.
    m_https.put("gwcollect", "tampered");
    // The manifest from the earlier check still carries the hash of the first content, so the new
    // bytes cannot match it.
    Updater tampered(settings(key.publicKey));
    ASSERT_FALSE(tampered.download(check.manifest, message));
    EXPECT_NE(message.find("Sha256"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(tampered.stagingFolder()));
    // A signed manifest must hash every file.
    const std::string loose = manifest("2.0.0", { { "gwcollect", "" } });
    m_https.put("Updates.xml", loose);
    m_https.put("Updates.xml.sig", key.sign(loose));
    EXPECT_NE(Updater(settings(key.publicKey)).check().message.find("no Sha256"), std::string::npos);
}

// Holds a program's instance name as a running copy would, until released.
class FakeProgram
{
public:
    // Binds and listens on the Unix socket at the path instanceSocketPath gives for the program. A
    // file left from an earlier run is unlinked first, since bind fails on a path that exists.
    explicit FakeProgram(const std::string& program)
        : m_path(gw::store::instanceSocketPath(program).string())
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, m_path.c_str());
        ::unlink(m_path.c_str());
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 4);
    }
    ~FakeProgram() { release(); }
    // May be called twice, as happens when a test releases early and the destructor follows: m_fd
    // is -1 by then, so no descriptor is closed again.
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        ::unlink(m_path.c_str());
    }

private:
    std::string m_path;
    int m_fd = -1;
};

TEST_F(UpdaterTest, TheScriptInstallsOnceTheProgramsHaveExited)
{
    std::filesystem::create_directories(m_program);
    std::filesystem::create_symlink(GW_EXECUTABLE, m_program / "gw");
    std::ofstream(m_program / "gwcollect") << "old program";
    // The download brings only bytes and no file mode, so this bit lets the test see at the end
    // that the installed program can still be run.
    std::filesystem::permissions(m_program / "gwcollect", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    std::ofstream(m_program / "keep.txt") << "untouched";
    // The blank and the quote in one name test how the script quotes its paths. gwcollect is
    // listed twice and must not upset the download or the installation.
    const std::string xml = manifest("2.0.0", { { "gwcollect", "" }, { "it's new.txt", "" }, { "gwcollect", "" } });
    m_https.put("Updates.xml", xml);
    m_https.put("gwcollect", "new program");
    m_https.put("it's new.txt", "added");
    Updater updater(settings());
    const auto check = updater.check();
    ASSERT_EQ(check.offer, Updater::Offer::Newer) << check.message;
    std::string message;
    ASSERT_TRUE(updater.download(check.manifest, message)) << message;
    const auto script = updater.writeScript(check.manifest);

    // The name has to be held before the script starts, or the script could install at once.
    FakeProgram collector("gwcollect");
    // std::system blocks until the script ends, so it runs in a thread of its own. The checks
    // before release() use EXPECT: leaving the test there would destroy the future, which waits
    // for its thread while the socket is still held.
    auto finished
        = std::async(std::launch::async, [&] { return std::system(("/bin/sh '" + script.string() + "'").c_str()); });
    // The collector still runs: nothing is installed.
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(2)), std::future_status::timeout);
    EXPECT_EQ(TempHome::readBytes(m_program / "gwcollect"), "old program");
    collector.release();
    // ASSERT, because get() below would otherwise wait for a script that may not end.
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // std::system returns a wait status, from which WEXITSTATUS takes the script's exit code.
    EXPECT_EQ(WEXITSTATUS(finished.get()), 0);
    EXPECT_EQ(TempHome::readBytes(m_program / "gwcollect"), "new program");
    EXPECT_TRUE((std::filesystem::status(m_program / "gwcollect").permissions() & std::filesystem::perms::owner_exec)
                != std::filesystem::perms::none);
    EXPECT_EQ(TempHome::readBytes(m_program / "it's new.txt"), "added");
    // This file is not in the manifest, so the installation has to leave it alone.
    EXPECT_EQ(TempHome::readBytes(m_program / "keep.txt"), "untouched");
    EXPECT_FALSE(std::filesystem::exists(updater.stagingFolder()));
}

} // namespace
