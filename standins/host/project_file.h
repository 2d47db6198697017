#pragma once

#include <filesystem>

namespace standin {

class HostedEditor;

/// The file that keeps an editor's state between runs. What fails throws `std::runtime_error`.
class ProjectFile {
public:
    explicit ProjectFile(const std::filesystem::path& file);

    /// Does nothing when the file does not exist yet.
    void loadInto(HostedEditor& editor) const;

    /// Replaces the old file only when the new one is complete.
    void saveFrom(HostedEditor& editor) const;

private:
    std::filesystem::path m_file;
};

} // namespace standin
