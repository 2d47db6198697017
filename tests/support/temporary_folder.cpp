/*
 * Makes a uniquely named folder under the system's temporary directory, reads and writes files in
 * it, and deletes it again with the object.
 */
#include "tests/support/temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

TemporaryFolder::TemporaryFolder()
{
    std::string name = fs::temp_directory_path() / "marlo-test-XXXXXX";
    // mkdtemp fills in the X's in place, so name is the real path afterwards.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot create " + name);
    m_path = name;
}

TemporaryFolder::~TemporaryFolder()
{
    // Failure goes into the code; an exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

QString TemporaryFolder::file(const fs::path& relative) const
{
    return QString::fromStdString(m_path / relative);
}

void TemporaryFolder::write(const fs::path& relative, std::string_view contents) const
{
    fs::create_directories((m_path / relative).parent_path());
    std::ofstream file(m_path / relative, std::ios::binary);
    // The flush makes a failed write show here and not go unseen when the stream closes.
    if (!(file << contents).flush())
        throw std::runtime_error("cannot write " + relative.string());
}

std::string TemporaryFolder::read(const fs::path& relative) const
{
    std::ostringstream contents;
    contents << std::ifstream(m_path / relative, std::ios::binary).rdbuf();
    return contents.str();
}

} // namespace test
