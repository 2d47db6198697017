#include "standins/host/project_file.h"

#include "platform/whole_file.h"
#include "standins/host/hosted_editor.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::string_view kProjectMark = "QLNS";

// The editor reads whatever lacks the mark as its older form, and the file would be overwritten at exit.
bool isProject(ByteView contents)
{
    return contents.size() >= kProjectMark.size()
           && std::ranges::equal(contents.first(kProjectMark.size()), kProjectMark);
}

} // namespace

// Opening a document changes the current folder.
ProjectFile::ProjectFile(const std::filesystem::path& file)
    : m_file(std::filesystem::absolute(file))
{}

void ProjectFile::loadInto(HostedEditor& editor) const
try {
    if (!std::filesystem::exists(m_file))
        return;
    const std::optional<Bytes> contents = platform::readFile(m_file);
    if (!contents)
        throw std::runtime_error("it cannot be read");
    if (!isProject(*contents))
        throw std::runtime_error("it is no project of this editor");
    editor.load(*contents);
} catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot load " + m_file.string() + ": " + error.what());
}

void ProjectFile::saveFrom(HostedEditor& editor) const
try {
    if (const std::error_code error = platform::replaceFile(m_file, editor.save()))
        throw std::runtime_error(error.message());
} catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot save " + m_file.string() + ": " + error.what());
}

} // namespace standin
