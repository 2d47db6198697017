#include "standins/host/project_file.h"

#include "platform/whole_file.h"
#include "standins/host/damaged_file.h"
#include "standins/host/host_folder.h"
#include "standins/host/hosted_editor.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr std::string_view kProjectMark = "QLNS2000";
constexpr const char* kOwnProject = "project";

// Named anew for each use, which makes the host's folder again where it was removed while the host runs.
fs::path ownProjectFile()
{
    return hostFolder() / kOwnProject;
}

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
    return {ownProjectFile(), Owner::Host};
}

std::optional<std::string> ProjectFile::loadInto(HostedEditor& editor) const
{
    const std::optional<std::string> reason = loadOrSayWhy(editor);
    if (!reason)
        return std::nullopt;
    const std::string complaint = "cannot load " + m_file.string() + ": " + *reason;
    if (m_owner == Owner::User)
        throw std::runtime_error(complaint);
    return moveAside(m_file, complaint, "started afresh");
}

std::optional<std::string> ProjectFile::loadOrSayWhy(HostedEditor& editor) const
try {
    // One that cannot be looked at, such as a link that leads round in a loop, says why.
    std::error_code error;
    if (!fs::exists(m_file, error) && !error)
        return std::nullopt;
    const std::optional<Bytes> contents = platform::readFile(m_file);
    if (!contents)
        return error ? error.message() : "it is not readable";
    if (isCutShort(*contents))
        return "it is damaged or incomplete";
    if (!isProject(*contents))
        return "it is of a form that this editor does not know";
    editor.load(*contents);
    return std::nullopt;
} catch (const EditorFailure& failure) {
    // The file is not at fault: it stays where it is.
    throw std::runtime_error("cannot load " + m_file.string() + ": " + failure.what());
} catch (const std::runtime_error& error) {
    return error.what();
}

void ProjectFile::saveFrom(HostedEditor& editor) const
try {
    throwOnError(platform::replaceFile(m_owner == Owner::Host ? ownProjectFile() : m_file, editor.save()));
} catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot save " + m_file.string() + ": " + error.what());
}

} // namespace standin
