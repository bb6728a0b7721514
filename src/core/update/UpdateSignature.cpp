/*
 * Verifies a detached Ed25519 signature over the manifest's exact bytes with OpenSSL. The key is
 * read first, then the signature is brought to 64 raw bytes, and only then is the check run; each
 * stage has its own error text. The unique_ptr deleters release the OpenSSL objects on every
 * return path.
 */
#include "UpdateSignature.h"

#include "core/text/LineList.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace gw::update {

namespace {

struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

std::optional<std::string> base64(std::string_view text)
{
    std::string clean;
    for (const char c : text) {
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            clean += c;
    }
    // Padded base64 comes in groups of four characters; anything else is refused before decoding.
    if (clean.empty() || clean.size() % 4 != 0)
        return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    const int written
        = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes. A 32-byte key has 44 characters and
    // decodes to 33 bytes, of which the one "=" removes the last.
    out.resize(static_cast<std::size_t>(written) - (clean.ends_with("==") ? 2 : clean.ends_with('=') ? 1 : 0));
    return out;
}

std::unique_ptr<EVP_PKEY, KeyFree> publicKeyOf(std::string_view text)
{
    if (text.find("-----BEGIN") != std::string_view::npos) {
        // The BIO reads straight from text without copying it, so text must outlive the read.
        const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
        return std::unique_ptr<EVP_PKEY, KeyFree>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    }
    const auto raw = base64(text);
    if (!raw || raw->size() != 32)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, KeyFree>(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(raw->data()), raw->size()));
}

} // namespace

bool verifyManifestSignature(std::string_view publicKey, std::string_view manifest, std::string_view signature,
                             std::string& error)
{
    const auto key = publicKeyOf(text::trimmed(publicKey));
    // A PEM block may hold another kind of key, such as RSA, so the type is checked as well.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        error = "the update public key in the settings is not an Ed25519 key";
        return false;
    }
    std::string bytes(signature);
    // Exactly 64 bytes are taken as the raw signature. Base64 of one needs 88 characters, so the
    // two forms cannot be confused.
    if (bytes.size() != 64) {
        const auto decoded = base64(signature);
        bytes = decoded ? *decoded : std::string();
    }
    if (bytes.size() != 64) {
        error = "the update manifest's signature is damaged";
        return false;
    }
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so no digest is named and the message goes in as one piece.
    // Only 1 means success; OpenSSL may also return negative values for errors.
    const bool ok = context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size())
            == 1;
    if (!ok)
        error = "the update manifest's signature does not match the public key";
    return ok;
}

} // namespace gw::update
