// Adds a file dialog's default extension to a chosen name that has none.

#include "appbase/prompts.h"

namespace appbase {

std::filesystem::path withDefaultExtension(std::filesystem::path path, const FileDialogSpec& spec)
{
    if (!spec.defaultExtension.empty() && !path.has_extension() && !path.filename().empty())
        path += "." + spec.defaultExtension;
    return path;
}

}  // namespace appbase
