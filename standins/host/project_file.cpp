#include "standins/host/project_file.h"

#include "platform/user_folders.h"
#include "platform/whole_file.h"
#include "standins/host/hosted_editor.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr std::string_view kProjectMark = "QLNS";
constexpr const char* kHostFolder = "marlo-host";
constexpr const char* kOwnProject = "project";
constexpr const char* kDamagedMark = ".damaged-";
constexpr const char* kTimestampFormat = "%Y%m%d-%H%M%S";

// The editor reads whatever lacks the mark as its older form, and the file would be overwritten at exit.
bool isProject(ByteView contents)
{
    return contents.size() >= kProjectMark.size()
           && std::ranges::equal(contents.first(kProjectMark.size()), kProjectMark);
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), kTimestampFormat, &local);
    return text.data();
}

void throwOnError(const std::error_code& error)
{
    if (error)
        throw std::runtime_error(error.message());
}

} // namespace

ProjectFile::ProjectFile(const fs::path& file)
    : ProjectFile(file, Owner::User)
{}

// Opening a document changes the current folder.
ProjectFile::ProjectFile(const fs::path& file, Owner owner)
    : m_file(fs::absolute(file))
    , m_owner(owner)
{}

ProjectFile ProjectFile::ownProject()
{
    return {platform::dataFolder() / kHostFolder / kOwnProject, Owner::Host};
}

std::optional<std::string> ProjectFile::loadInto(HostedEditor& editor) const
{
    std::string complaint;
    try {
        if (!fs::exists(m_file))
            return std::nullopt;
        const std::optional<Bytes> contents = platform::readFile(m_file);
        if (!contents)
            throw std::runtime_error("it cannot be read");
        if (!isProject(*contents))
            throw std::runtime_error("it is no project of this editor");
        editor.load(*contents);
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        complaint = "cannot load " + m_file.string() + ": " + error.what();
        if (m_owner == Owner::User)
            throw std::runtime_error(complaint);
    }
    try {
        return complaint + "; moved it to " + movedAside().string() + " and started afresh";
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(complaint + "; nor can it be moved aside: " + error.what());
    }
}

void ProjectFile::saveFrom(HostedEditor& editor) const
try {
    std::error_code error;
    if (m_owner == Owner::Host)
        fs::create_directories(m_file.parent_path(), error);
    throwOnError(error);
    throwOnError(platform::replaceFile(m_file, editor.save()));
} catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot save " + m_file.string() + ": " + error.what());
}

// Under a name that tells what it is and when it was found, beside the file, and never over another one.
fs::path ProjectFile::movedAside() const
{
    const std::string first = m_file.string() + kDamagedMark + timestamp();
    fs::path aside = first;
    for (int again = 2; fs::exists(fs::symlink_status(aside)); ++again)
        aside = first + '-' + std::to_string(again);
    std::error_code error;
    fs::rename(m_file, aside, error);
    throwOnError(error);
    return aside;
}

} // namespace standin
