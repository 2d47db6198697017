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

constexpr std::string_view kProjectMark = "QLNS2000";
constexpr const char* kHostFolder = "marlo-host";
constexpr const char* kOwnProject = "project";
constexpr const char* kDamagedMark = ".damaged-";
constexpr const char* kTimestampFormat = "%Y%m%d-%H%M%S";

// The editor reads whatever lacks the mark as its older form, and the file would be overwritten at exit. A
// later version of the form is not this editor's either.
bool isProject(ByteView contents)
{
    return contents.size() >= kProjectMark.size()
           && std::ranges::equal(contents.first(kProjectMark.size()), kProjectMark);
}

bool isCutShort(ByteView contents)
{
    return contents.size() < kProjectMark.size()
           && std::ranges::equal(contents, kProjectMark.substr(0, contents.size()));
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
    const std::optional<std::string> reason = loadOrSayWhy(editor);
    if (!reason)
        return std::nullopt;
    const std::string complaint = "cannot load " + m_file.string() + ": " + *reason;
    if (m_owner == Owner::User)
        throw std::runtime_error(complaint);

    try {
        if (const std::optional<fs::path> aside = movedAside())
            return complaint + "; moved it to " + aside->string() + " and started afresh";
        return complaint + "; it has gone meanwhile, started afresh";
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(complaint + "; nor can it be moved aside: " + error.what());
    }
}

std::optional<std::string> ProjectFile::loadOrSayWhy(HostedEditor& editor) const
try {
    if (!fs::exists(m_file))
        return std::nullopt;
    const std::optional<Bytes> contents = platform::readFile(m_file);
    if (!contents)
        return "it is not readable";
    if (isCutShort(*contents))
        return "it is damaged or incomplete";
    if (!isProject(*contents))
        return "it is of a form that this editor does not know";
    editor.load(*contents);
    return std::nullopt;
} catch (const std::runtime_error& error) {
    return error.what();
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
std::optional<fs::path> ProjectFile::movedAside() const
{
    std::error_code error;
    const fs::path aside =
        platform::renameToFreeName(m_file, m_file.string() + kDamagedMark + timestamp(), error);
    if (error == std::errc::no_such_file_or_directory && !fs::exists(fs::symlink_status(m_file)))
        return std::nullopt;
    throwOnError(error);
    return aside;
}

} // namespace standin
