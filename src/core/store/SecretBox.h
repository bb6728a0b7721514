#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gw::store {

// Protects stored passwords: AES-256-GCM under a per-user key kept in
// $XDG_CONFIG_HOME/gleanwell/secret.key (mode 0600, made on first use). A protected value is
// "enc1:" + base64(nonce | ciphertext | tag); a value without the prefix is older plain data
// and is handed out as it is.
class SecretBox final
{
public:
    static constexpr std::string_view kPrefix = "enc1:";

    // Empty stays empty. Throws StoreError when the key cannot be read or made.
    static std::string protect(std::string_view plain);
    // Plain text of a stored value; empty when it was protected under another key or is damaged.
    static std::string reveal(std::string_view stored);
    static bool isProtected(std::string_view stored) { return stored.starts_with(kPrefix); }

    static std::filesystem::path keyPath();
};

} // namespace gw::store
