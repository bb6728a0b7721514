#include "AttachmentFile.h"

namespace gw::monitor {

std::optional<std::filesystem::path> attachmentFile(const std::string& folder, const std::string& name,
                                                    const std::filesystem::path& home)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    // The folder is joined as a folder: "…/attachments" and "…/attachments/" name the same one.
    const std::filesystem::path base = folder.empty() ? home / "attachments"
        : std::filesystem::path(folder).is_absolute() ? std::filesystem::path(folder)
                                                      : home / folder;
    return base / name;
}

} // namespace gw::monitor
