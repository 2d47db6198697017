#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace standin {

class HostedEditor;

/// The file that keeps an editor's state between runs. What fails throws `std::runtime_error`.
class ProjectFile {
public:
    /// A project that the user names. One that cannot be loaded is refused and left as it is.
    explicit ProjectFile(const std::filesystem::path& file);

    /// The host's own project of this user, below the data folder, for a start without a project named. One
    /// that cannot be loaded is moved aside, so that a damaged file never keeps the host from starting.
    static ProjectFile ownProject();

    /// Does nothing when the file does not exist yet. When it cannot be loaded and may be moved aside,
    /// returns the reason and where it went: the editor may then hold a part of it.
    std::optional<std::string> loadInto(HostedEditor& editor) const;

    /// Replaces the old file only when the new one is complete.
    void saveFrom(HostedEditor& editor) const;

    const std::filesystem::path& file() const { return m_file; }

    /// Whether it lies in the host's own folder, which is made again where it was removed.
    bool isHostsOwn() const { return m_owner == Owner::Host; }

private:
    enum class Owner { User, Host };

    ProjectFile(const std::filesystem::path& file, Owner owner);

    /// Loads the file into the editor. Nothing when the file does not exist or has been loaded, or else why
    /// it was not.
    std::optional<std::string> loadOrSayWhy(HostedEditor& editor) const;

    std::filesystem::path m_file;
    Owner m_owner;
};

} // namespace standin
