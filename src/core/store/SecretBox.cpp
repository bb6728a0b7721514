#include "SecretBox.h"

#include "StoreError.h"
#include "core/text/Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace gw::store {

namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
using Key = std::array<unsigned char, kKeyBytes>;

struct CipherDeleter
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

bool readKey(const std::filesystem::path& path, Key& key)
{
    std::ifstream in(path, std::ios::binary);
    const std::string data { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (data.size() != kKeyBytes)
        return false;
    std::copy(data.begin(), data.end(), key.begin());
    return true;
}

// Writes a fresh key beside the final name and links it into place, so that two processes
// starting at once agree on one key.
Key makeKey(const std::filesystem::path& path)
{
    Key key {};
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw StoreError("cannot make a secret key: no random bytes");
    const std::string temp = path.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        throw StoreError("cannot create the secret key " + path.string());
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    if (linked)
        return key;
    if (readKey(path, key)) // another process was first
        return key;
    throw StoreError("cannot create the secret key " + path.string());
}

const Key& currentKey()
{
    // One key per key file; tests switch XDG_CONFIG_HOME between cases.
    static std::mutex mutex;
    static std::map<std::filesystem::path, Key> keys;
    const std::lock_guard lock(mutex);
    const std::filesystem::path path = SecretBox::keyPath();
    if (const auto it = keys.find(path); it != keys.end())
        return it->second;
    Key key {};
    if (!readKey(path, key))
        key = makeKey(path);
    return keys.emplace(path, key).first->second;
}

bool base64Decode(std::string_view text, std::string& out)
{
    if (text.size() % 4 != 0)
        return false;
    out.assign(3 * text.size() / 4, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return false;
    std::size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return true;
}

} // namespace

std::filesystem::path SecretBox::keyPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config && *config) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / ".config";
    }
    return base / "gleanwell" / "secret.key";
}

std::string SecretBox::protect(std::string_view plain)
{
    if (plain.empty())
        return {};
    const Key& key = currentKey();
    std::string sealed(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    auto* body = nonce + kNonceBytes;
    if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1)
        throw StoreError("cannot protect a password: no random bytes");
    Cipher ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), body, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                             static_cast<int>(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), body + length, &final) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), body + plain.size()) == 1;
    if (!ok)
        throw StoreError("cannot protect a password");
    return std::string(kPrefix) + text::base64(sealed);
}

std::string SecretBox::reveal(std::string_view stored)
{
    if (!isProtected(stored))
        return std::string(stored);
    std::string sealed;
    if (!base64Decode(stored.substr(kPrefix.size()), sealed) || sealed.size() < kNonceBytes + kTagBytes)
        return {};
    const Key& key = currentKey();
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    auto* body = nonce + kNonceBytes;
    const std::size_t bodySize = sealed.size() - kNonceBytes - kTagBytes;
    std::string plain(bodySize, '\0');
    Cipher ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, body,
                             static_cast<int>(bodySize))
            == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), body + bodySize) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &final) == 1;
    return ok ? plain : std::string();
}

} // namespace gw::store
