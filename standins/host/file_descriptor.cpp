/*
 * Closes the owned descriptor at destruction, unless a move left -1.
 */
#include "standins/host/file_descriptor.h"

#include <unistd.h>

namespace standin {

FileDescriptor::~FileDescriptor()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

} // namespace standin
