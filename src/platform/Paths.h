#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Paths as text, and the few questions about them the game asks the system, on the POSIX calls
/// that every target's C library has (stat, mkdir, opendir, unlink, rename). Paths use '/'.
/// Results that can fail are 0 (or a count) on success and -errno on failure, as in FileSystem.

/// `name` inside `folder`: joined by one '/'; `name` alone when `folder` is empty or `name` is
/// absolute.
std::string JoinPath(std::string_view folder, std::string_view name);
/// The folder part: "a/b" of "a/b/c", "" of "c", "/" of "/c".
std::string ParentPath(std::string_view path);
/// The last part: "c" of "a/b/c".
std::string FileNameOf(std::string_view path);
/// The last part's extension with its dot (".json"), or "" when it has none.
std::string ExtensionOf(std::string_view path);
/// "." parts, ".." parts and repeated or trailing '/' taken out by the text alone (no link is
/// followed): "a/./b/../c/" gives "a/c"; an empty result is ".".
std::string NormalPath(std::string_view path);

bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
/// The file's size in bytes, or -errno.
int64_t FileSize(const std::string& path);
/// The last change of the file, in seconds since 1970; false when it cannot be asked.
bool ModifiedTime(const std::string& path, int64_t& seconds);

/// Makes the folder and every missing folder above it. 0 (also when it exists) or -errno.
int MakeFolders(const std::string& path);
/// The names in a folder, without "." and "..", in the order the system gives them.
int ListFolder(const std::string& folder, std::vector<std::string>& names);
/// Removes a file. 0 or -errno.
int RemoveFile(const std::string& path);
/// Removes the file, or the folder and everything in it. 0 (also when there is nothing) or -errno.
int RemoveTree(const std::string& path);
/// Renames `from` over `to`. 0 or -errno.
int RenamePath(const std::string& from, const std::string& to);
/// Cuts or extends the file to `size` bytes. 0 or -errno.
int ResizeFile(const std::string& path, int64_t size);
/// The folder for temporary files: $TMPDIR, else "/tmp".
std::string TemporaryFolder();

}  // namespace platform
