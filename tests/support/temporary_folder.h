#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// A new folder that goes, with all in it, when this object does. Making one does not touch Qt.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return m_path; }

    /// The absolute name of a file in the folder.
    QString file(const std::filesystem::path& relative) const;

    /// Creates or replaces a file, with the folders that lead to it.
    void write(const std::filesystem::path& relative, std::string_view contents) const;

    /// Empty for a missing file.
    std::string read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path m_path;
};

} // namespace test
