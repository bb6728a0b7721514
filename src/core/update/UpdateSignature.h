#pragma once

#include <string>
#include <string_view>

namespace gw::update {

// Checks a detached Ed25519 signature of the manifest. The public key is the [Update] PublicKey
// setting: base64 of the key's 32 bytes, or a PEM public key. The signature is its 64 bytes,
// raw or in base64. False with error set for a bad key, a bad signature or a mismatch.
bool verifyManifestSignature(std::string_view publicKey, std::string_view manifest, std::string_view signature,
                             std::string& error);

} // namespace gw::update
