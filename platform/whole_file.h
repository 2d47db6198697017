#pragma once

#include "platform/bytes.h"
#include "platform/export.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

/// [any thread] The contents of a regular file; nothing when it cannot be read to its end.
KVPLATFORM_EXPORT std::optional<Bytes> readFile(const std::filesystem::path& file);

/// [any thread] The absolute path that a name leads to through its symbolic links, the last one also where
/// its target does not exist yet. An empty path with `error` set where they lead round in a loop or cannot be
/// read.
KVPLATFORM_EXPORT std::filesystem::path whereLinksLead(const std::filesystem::path& name,
                                                       std::error_code& error);

/// [any thread] Creates or replaces a file in an existing folder. Whatever fails, and even after a crash, the
/// file holds either its old contents or all of the new. A symbolic link is followed to its target, which it
/// writes whether or not that exists yet, so that the link stays a link; permissions are kept,
/// and a file that is write-protected or not a regular one is refused. The new contents are written into a
/// hidden draft beside the file first; drafts of the same file that no living process writes any more, left
/// by a process that was killed, are removed.
[[nodiscard]] KVPLATFORM_EXPORT std::error_code replaceFile(const std::filesystem::path& file,
                                                            ByteView contents);

/// [any thread] The name of a hidden file that belongs to `target` alone, to be put beside it: a dot, the
/// target's name and `mark`, which with whatever a caller adds to it takes at most 40 bytes. A name too long
/// to leave room for that is cut and followed by a hash of all of it. Drafts are named so too.
KVPLATFORM_EXPORT std::string hiddenNameBeside(const std::filesystem::path& target, std::string_view mark);

/// [any thread] Whether a process of this id lives, also where it is another user's. A file that names its
/// process, such as a draft or a lock, is left behind once that one has gone.
KVPLATFORM_EXPORT bool isAlive(pid_t process);

/// [any thread] Whether a name still leads to the file that was opened by it, whose status `opened` is:
/// another process may have removed it or put a new file in its place meanwhile.
KVPLATFORM_EXPORT bool isStillNamed(const std::filesystem::path& name, const struct stat& opened);

/// The calls that a rename without replacing rests on: the system's own, or a test's that plays a kernel or a
/// file system lacking one. Each returns 0, or -1 with `errno` set.
struct RenameCalls {
    int (*renameWithoutReplacing)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
};

KVPLATFORM_EXPORT extern const RenameCalls kSystemRenameCalls;

/// [any thread] Renames a file to `name`, or where that is taken to `name` followed by "-2", "-3" and so on,
/// and never over another file, also while other processes take names beside it; only where neither a rename
/// without replacing nor a link is to be had does a check before a plain rename guard the name. Returns the
/// name that it took, or an empty path with `error` set.
KVPLATFORM_EXPORT std::filesystem::path renameToFreeName(const std::filesystem::path& file,
                                                         const std::filesystem::path& name,
                                                         std::error_code& error,
                                                         const RenameCalls& calls = kSystemRenameCalls);

} // namespace platform
