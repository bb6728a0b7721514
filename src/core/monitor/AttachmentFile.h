#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gw::monitor {

// Where an attachment is kept on this machine: the rule's folder (relative ones inside the
// home, an empty one the home's "attachments") and the file name. The name comes from a web
// page, so only a plain file name is accepted; anything else gives nothing.
std::optional<std::filesystem::path> attachmentFile(const std::string& folder, const std::string& name,
                                                    const std::filesystem::path& home);

} // namespace gw::monitor
