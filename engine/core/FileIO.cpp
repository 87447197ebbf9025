/*
 * Reads, replaces and inspects files through plain POSIX calls, logging failures with the text of
 * errno where a system call set it. Writing builds on the other helpers: the folder is cut from
 * the path, created with its parents if missing, and given a temporary file that is renamed over
 * the target once it is complete and flushed. The text of errno has to be taken before another
 * system call can overwrite it.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {

namespace {
std::string ErrnoText() { return std::strerror(errno); }

// write() may accept fewer bytes than offered, so the loop advances by n and asks again: if 60 of
// 100 bytes are taken, the next call offers the last 40. A size of 0 writes nothing and succeeds.
bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> FileIO::ReadAll(const std::string& path) {
    // Not blocking on open: a FIFO (or a device) in place of a file would otherwise wait for a
    // writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR, where a plain file stands in the place of a folder in the path, counts as
        // missing too.
        if (errno != ENOENT && errno != ENOTDIR) Debug::LogError("Cannot read '" + path + "': " + ErrnoText());
        return std::nullopt;
    }
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Debug::LogError("Cannot read '" + path +
                        "': " + (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file"));
        ::close(fd);
        return std::nullopt;
    }
    // The size only guides the allocation. The loop below reads to the end of the file, so one
    // that grows meanwhile or reports size 0 still comes in whole.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("Cannot read '" + path + "': " + ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool FileIO::IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIO::IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileIO::DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool FileIO::CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    std::string parent = DirectoryOf(path);
    // Parents come first: "a/b/c" recurses down to "a", whose parent is ".", and the folders are
    // made on the way back up.
    if (parent != path && parent != "." && parent != "/" && !CreateDirectories(parent)) return false;
    // EEXIST is no failure yet: another process may have made the folder since the check above.
    // The test below tells a folder from a file.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        Debug::LogError("Cannot create folder '" + path + "': " + ErrnoText());
        return false;
    }
    if (!IsDirectory(path)) {
        Debug::LogError("Cannot create folder '" + path + "': a file of that name is in the way");
        return false;
    }
    return true;
}

bool FileIO::WriteAtomic(const std::string& path, std::string_view contents) {
    std::string dir = DirectoryOf(path);
    if (!CreateDirectories(dir)) return false;
    // Kept in the target's own folder because rename() cannot move a file between file systems.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Cannot write '" + tmp + "': " + ErrnoText());
        return false;
    }
    // The flush must precede the rename, or after a crash the new name could stand for data that
    // never reached the disk.
    bool ok = WriteFully(fd, contents.data(), contents.size()) && ::fsync(fd) == 0;
    // Taken before close(), which may change errno.
    std::string why = ok ? "" : ErrnoText();
    // close() can report a write error late; if an earlier step failed, that step's text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        Debug::LogError("Cannot write '" + tmp + "': " + why);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Cannot replace '" + path + "': " + ErrnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring the old name back.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
