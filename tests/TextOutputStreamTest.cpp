/*
 * Checks that TextOutputStream saves text to a path given as a FolderItem: Create opens the save,
 * Write adds bytes, and only Close makes them the file's content, either in place or by replacing
 * the file. Small helpers read, write and inspect files and their attributes. RunInChild forks a
 * child that may drop to user nobody and install a seccomp filter, so that anonymous temporary
 * files, no-replace renames, owner changes, space reservation or a folder's fsync fail as chosen.
 * Children send their results back through a pipe as text, so the parent compares strings. The
 * fixture gives each test a fresh temporary folder and can mount a private 64 KiB tmpfs over it.
 */
#include "framework/TextOutputStream.h"
#include "framework/FolderItem.h"
#include "framework/text/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// Gives the whole content, or the marker "(unreadable)" when the file cannot be opened, so a
// missing file never compares equal to an expected empty text.
std::string Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll().toStdString();
}

// Creates or truncates the file and writes through the same inode, so hard links to it see the
// change; a failed ASSERT_TRUE ends only this helper, not the calling test.
void Put(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Runs Create, Write and Close in that order and turns an IOException from any step into the
// return value; an empty optional means the save finished.
std::optional<IOException> Save(const std::string& path, const std::string& bytes)
{
    try {
        auto stream = TextOutputStream::Create(FolderItem(path));
        stream->Write(bytes);
        stream->Close();
    } catch (const IOException& exception) {
        return exception;
    }
    return std::nullopt;
}

// Everything in the folder, hidden files and broken links included.
QStringList EntriesOf(const QString& folder)
{
    // Sorted by name, so tests can compare against fixed lists in alphabetical order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Follows links and keeps the set-id and sticky bits along with the permissions; gives 0 when stat
// fails, so a missing file reads as mode 0.
mode_t Permissions(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Reads the attribute of the path itself, not of a link's target. Any failure, including a missing
// attribute or a value over 256 bytes, gives "(none)", so two files that both lack the attribute
// compare equal.
std::string AttributeOf(const std::string& path, const char* name)
{
    char value[256];
    const ssize_t size = ::lgetxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

// How a forked child is set up.
struct ChildSetting {
    // The child runs as nobody when the test runs as root, who may write anything.
    bool unprivileged = false;
    // Where not 0, the child's file systems refuse anonymous temporary files with this error.
    int anonymousFileError = 0;
    // Where not 0, they refuse renames that must not replace with this error.
    int noReplaceError = 0;
    // Where not 0, a change of a file's owner or group is refused with this error.
    int ownerChangeError = 0;
    // Where not 0, reserving space for a file is refused with this error.
    int reserveError = 0;
    // Where set, a folder's fsync is answered with this error (0: none) and not done; see
    // AnswerFsync.
    std::optional<int> folderSyncAnswer = std::nullopt;

    // RunInChild compares a setting against this to tell whether any feature must be barred at
    // all.
    bool operator==(const ChildSetting&) const = default;
};
// Serves as both the user id and the group id of a child that drops privileges, and as the owner
// of files that such a child treats as its own.
constexpr uid_t kNobody = 65534;
// A user and a group of nobody's but the test's.
constexpr uid_t kOther = 4321;

// An ACL as the system.posix_acl_access and system.posix_acl_default attributes hold it, from its
// permissions for the owner, user kOther, the group, the mask and others, in that order.
std::string RawAcl(std::uint16_t owner, std::uint16_t other, std::uint16_t group, std::uint16_t mask, std::uint16_t others)
{
    // Every entry except the one for kOther names no particular id and carries this value.
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const struct {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    } entries[] = {{0x01, owner, kNoId}, {0x02, other, kOther}, {0x04, group, kNoId}, {0x10, mask, kNoId}, {0x20, others, kNoId}};
    std::string acl;
    // Appends the low bytes of value, least significant first; put(2, 4) gives the bytes 02 00 00
    // 00.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    // A 4-byte header holding 2, then five entries of 8 bytes each (tag, permissions, id), so the
    // value is 4 + 5 × 8 = 44 bytes.
    put(2, 4);
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return acl;
}

// The name and text that AnswerFsync looks for in a synced folder.
constexpr char kSyncedName[] = "English.txt";
// Three bytes long; AnswerFsync recognises that the new text has been placed by this size.
constexpr char kSyncedText[] = "new";
// The error that AnswerFsync gives for a folder's fsync. It is set in the child before the filter
// is installed, and it is volatile sig_atomic_t because the signal handler reads it.
volatile sig_atomic_t gFolderSyncAnswer = 0;
// Syncs of a folder where kSyncedName already leads to kSyncedText.
volatile sig_atomic_t gFolderSyncsAfterPlacing = 0;

// Takes the fsync trapped in a child: a file's is done, as fdatasync, which is not trapped; a
// folder's is answered with gFolderSyncAnswer.
void AnswerFsync(int, siginfo_t*, [[maybe_unused]] void* context)
{
#if defined(__x86_64__)
    // The handler's own calls may set errno; restoring it leaves the interrupted code's errno as
    // it was.
    const int savedErrno = errno;
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    // On x86-64 the first argument of a system call is passed in RDI, so this is the descriptor
    // that was handed to fsync.
    const int descriptor = static_cast<int>(registers[REG_RDI]);
    struct stat status {};
    // Files, and descriptors that fstat cannot inspect, are synced for real; the filter does not
    // match fdatasync, so this call runs instead of trapping again.
    if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode)) {
        // The value placed in RAX becomes the trapped call's return value once the handler
        // returns, in the kernel's form of 0 or minus the error.
        registers[REG_RAX] = ::syscall(SYS_fdatasync, descriptor) == 0 ? 0 : -errno;
    } else {
        // Counts only syncs made after the name holds 3 bytes. An existing file in the tests holds
        // "old text", 8 bytes, so syncs made before the new text is placed are not counted.
        // AT_SYMLINK_NOFOLLOW makes a link at the name count as itself.
        if (::fstatat(descriptor, kSyncedName, &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_size == sizeof kSyncedText - 1)
            gFolderSyncsAfterPlacing = gFolderSyncsAfterPlacing + 1;
        // The folder is not synced; the call appears to return 0 or to fail with
        // gFolderSyncAnswer.
        registers[REG_RAX] = -gFolderSyncAnswer;
    }
    errno = savedErrno;
#endif
}

// Installs a seccomp filter in the calling process so the chosen calls fail with the chosen errors
// and a folder's fsync traps to AnswerFsync; gives false if any setup step fails. The filter lasts
// for the rest of the process, and it is called only from forked children.
bool BarFileSystemFeatures(const ChildSetting& setting)
{
    // An error of 0 lets the call through; any other value makes the kernel fail the call with
    // that errno without running it.
    const auto answer = [](int error) { return error ? SECCOMP_RET_ERRNO | static_cast<unsigned>(error) : SECCOMP_RET_ALLOW; };
    // The accumulator first holds the syscall number, and each equality jump skips the return that
    // follows it when the number differs. For openat, the flags argument is loaded and only
    // O_TMPFILE's own bit is tested, because O_TMPFILE includes O_DIRECTORY and plain folder opens
    // must pass; when the bit is clear, the jump of 5 reaches the final allow. The flags of
    // renameat2 are tested for RENAME_NOREPLACE in the same way. Any other call ends at the final
    // allow.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchown, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer(setting.ownerChangeError)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fallocate, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer(setting.reserveError)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, setting.folderSyncAnswer ? SECCOMP_RET_TRAP : SECCOMP_RET_ALLOW),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 5),
        BPF_STMT(BPF_RET | BPF_K, answer(setting.anonymousFileError)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_NOREPLACE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, answer(setting.noReplaceError)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // std::size counts the 16 instructions of the filter.
    sock_fprog program {static_cast<unsigned short>(std::size(filter)), filter};
    // The handler must be in place before the filter, or the first trapped fsync would end the
    // child with SIGSYS.
    if (setting.folderSyncAnswer) {
        gFolderSyncAnswer = *setting.folderSyncAnswer;
        struct sigaction action {};
        action.sa_sigaction = AnswerFsync;
        action.sa_flags = SA_SIGINFO;
        if (::sigaction(SIGSYS, &action, nullptr) != 0)
            return false;
    }
    // No-new-privileges must be set first: without it, a process that lacks privilege, such as a
    // child that has just become nobody, may not install a filter.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// report is what the child wrote to the pipe; status is as waitpid filled it, or -1 when no pipe
// could be made.
struct ChildEnd {
    std::string report;
    int status;
};

// Runs work in a forked child set up as asked; gives what work returned and how the child ended.
ChildEnd RunInChild(const ChildSetting& setting, const std::function<std::string()>& work)
{
    // The child writes its report to channel[1]; the parent reads channel[0] until end of file.
    int channel[2];
    if (::pipe(channel) != 0)
        return {"no pipe", -1};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Only a setting that differs from one with just unprivileged set asks for a barred
        // feature, and only then is a filter installed.
        std::string report;
        // Supplementary groups are dropped first and the group before the user, because after
        // setuid the process may no longer change them. A test that is not root leaves the child
        // as it is.
        if (setting.unprivileged && ::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            report = "cannot become nobody";
        else if (setting != ChildSetting {.unprivileged = setting.unprivileged} && !BarFileSystemFeatures(setting))
            report = "cannot bar file system features";
        else
            report = work();
        // _exit skips exit handlers and the destructors of the copied test state. The exit status
        // is 0 whenever the child gets this far, so only a signal shows in ChildEnd.status.
        [[maybe_unused]] const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent closed its copy of the write end just above, so read gives 0 once the child's end
    // closes; otherwise this loop would never finish.
    std::string report;
    char buffer[512];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    // The pipe is drained before waitpid, so a child with a long report is not left blocked on a
    // full pipe while the parent waits.
    int status = -1;
    ::waitpid(child, &status, 0);
    return {report, status};
}

// Save, in a child process set up as asked.
std::optional<IOException> SaveInChild(const ChildSetting& setting, const std::string& path, const std::string& bytes)
{
    // The child reports either "saved" or the errno, a space and the message; for errno 13 the
    // report starts with "13 ".
    const std::string report = RunInChild(setting, [&] {
        const auto failure = Save(path, bytes);
        return failure ? std::to_string(failure->ErrorNumber()) + " " + failure->what() : std::string("saved");
    }).report;
    if (report == "saved")
        return std::nullopt;
    const std::size_t space = report.find(' ');
    // The rebuilt exception keeps the whole report as its message, errno prefix included, so
    // checks for the quoted path or the reason still find them; a report with no space gives error
    // number -1.
    return IOException(space == std::string::npos ? -1 : std::atoi(report.substr(0, space).c_str()), report);
}

// Each test gets a fresh QTemporaryDir, which is removed with its contents when the fixture is
// destroyed.
class TextOutputStreamTest : public ::testing::Test {
protected:
    // Names may contain a slash, as in "plain/saved.txt", to reach into subfolders.
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
    QStringList Entries() const { return EntriesOf(dir_.path()); }

    // The folder becomes a small file system of its own, in a mount namespace of this test
    // process alone. Gives false where the system does not allow that.
    bool MountSmallFileSystem()
    {
        // The new mount namespace belongs to the whole test process. Making / recursively private
        // keeps the tmpfs mount from appearing in the namespace it came from. Either call fails
        // without the needed privilege.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        // 64 KiB of space. The tmpfs hides whatever the folder held, which is nothing when the
        // tests call this at their start.
        mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0;
        return mounted_;
    }
    // Remounts the tmpfs read-only; it is meant to follow a successful MountSmallFileSystem.
    bool MakeReadOnly() { return ::mount(nullptr, dir_.path().toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    void TearDown() override
    {
        // A lazy unmount, so the tmpfs goes away before QTemporaryDir removes the folder, even if
        // something still uses the mount.
        if (mounted_)
            ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
};
}

// Bytes 0 to 255, then line ends, bytes that are invalid as UTF-8, and é in both UTF-8 and
// Latin-1: 271 bytes that must reach the file exactly as given.
TEST_F(TextOutputStreamTest, WritesEveryByteUnchanged)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    bytes += "\r\n\xFD\xFF caf\xC3\xA9 \xE9t\xE9\n";
    auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
    // Split at byte 100, so two Writes must add up to one text.
    stream->Write(bytes.substr(0, 100));
    stream->Write(bytes.substr(100));
    stream->Close();
    EXPECT_EQ(Read(Path("English.txt")), bytes);
    // No temporary file is left beside the saved one.
    EXPECT_EQ(Entries(), QStringList {"English.txt"});
}

TEST_F(TextOutputStreamTest, EmptyTextGivesEmptyFile)
{
    // Even a save of nothing creates the file.
    EXPECT_FALSE(Save(Path("empty.txt"), ""));
    EXPECT_EQ(Read(Path("empty.txt")), "");
}

TEST_F(TextOutputStreamTest, NewFileGetsThePermissionsAnyNewFileGetsInItsFolder)
{
    // The umask decides in a plain folder; in the private one, a default ACL that keeps new files
    // from the group and others and lets user kOther write them.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("plain"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("private"));
    // Owner rwx, kOther rw, group none, mask rw, others none. Under this default ACL the umask no
    // longer applies, so a file asked for with 0666 comes out 0660 with an access ACL that names
    // kOther.
    const std::string acl = RawAcl(7, 6, 0, 6, 0);
    // This fails with ENOTSUP where the file system has no ACLs; any other error ends the test.
    if (::setxattr(Path("private").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
        GTEST_SKIP() << "the file system here takes no default ACL";
    }
    // Each folder is tried both with anonymous temporary files and with them refused, so the named
    // way must give the same result.
    const std::pair<const char*, ChildSetting> ways[] = {{"anonymous", {}}, {"named", {.anonymousFileError = EOPNOTSUPP}}};
    for (const std::string folder : {"plain", "private"}) {
        for (const auto& [way, setting] : ways) {
            SCOPED_TRACE(folder + ", " + way);
            const std::string saved = Path((folder + "/saved.txt").c_str());
            const std::string made = Path((folder + "/made.txt").c_str());
            // Inside the child, with umask 022, a file made by open with mode 0666 is the
            // reference; in the plain folder both files should be 0644.
            const std::string report = RunInChild(setting, [&] {
                ::umask(022);
                if (const auto failure = Save(saved, "x"))
                    return std::string(failure->what());
                const int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return descriptor >= 0 && ::close(descriptor) == 0 ? std::string("saved") : std::string(std::strerror(errno));
            }).report;
            ASSERT_EQ(report, "saved");
            EXPECT_EQ(Permissions(saved), Permissions(made));
            EXPECT_EQ(AttributeOf(saved, "system.posix_acl_access"), AttributeOf(made, "system.posix_acl_access"));
            // Both files are removed, so the next round starts from an empty folder.
            ASSERT_EQ(::unlink(saved.c_str()), 0);
            ASSERT_EQ(::unlink(made.c_str()), 0);
        }
    }
}

TEST_F(TextOutputStreamTest, ReplacesAnExistingFileWholeAndKeepsItsPermissions)
{
    // The old text, 5000 bytes, is longer than the new one, so any leftover tail would show.
    Put(Path("English.txt"), std::string(5000, 'o'));
    ASSERT_EQ(::chmod(Path("English.txt").c_str(), 0640), 0);

    auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
    stream->Write("new");
    EXPECT_EQ(Read(Path("English.txt")), std::string(5000, 'o')) << "the old file stays until Close";
    EXPECT_EQ(Entries(), QStringList {"English.txt"}) << "the text being written has no name yet";
    stream->Close();

    EXPECT_EQ(Read(Path("English.txt")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(Path("English.txt").c_str(), &status), 0);
    // The replacement takes the old file's 0640 rather than the default for a new file.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), QStringList {"English.txt"});
}

// Each stream is a temporary destroyed at the end of its statement without Close, so neither save
// takes effect: the old text stays and other.txt is never made.
TEST_F(TextOutputStreamTest, StreamDroppedWithoutCloseLeavesTheFileAsItWas)
{
    Put(Path("English.txt"), "old");
    TextOutputStream::Create(FolderItem(Path("English.txt")))->Write("new");
    TextOutputStream::Create(FolderItem(Path("other.txt")))->Write("new");
    EXPECT_EQ(Read(Path("English.txt")), "old");
    EXPECT_EQ(Entries(), QStringList {"English.txt"});
}

TEST_F(TextOutputStreamTest, WriteAfterCloseIsRefused)
{
    auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
    // A Close with nothing written still saves an empty file, as the last check shows.
    stream->Close();
    EXPECT_NO_THROW(stream->Close()) << "a second Close does nothing";
    try {
        stream->Write("late");
        FAIL() << "no exception";
    } catch (const IOException& exception) {
        // EBADF, the same error a write to a closed descriptor gives.
        EXPECT_EQ(exception.ErrorNumber(), EBADF);
    }
    EXPECT_EQ(Read(Path("English.txt")), "");
}

TEST_F(TextOutputStreamTest, FailuresRaiseWithTheSystemErrorAndLeaveNothingBehind)
{
    ASSERT_TRUE(QDir(QString::fromStdString(Path("folder"))).mkpath("inside"));
    Put(Path("English.txt"), "old");
    // Each target fails before any text is written: a folder gives EISDIR, and a path through a
    // missing folder gives ENOENT.
    const struct {
        std::string target;
        int errorNumber;
        const char* reason;
    } cases[] = {
        {Path("folder"), EISDIR, "Is a directory"},
        {Path("missing") + "/English.txt", ENOENT, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto failure = Save(c.target, "new");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->ErrorNumber(), c.errorNumber);
        // The message quotes the path and includes the system's text for the reason.
        EXPECT_NE(std::string(failure->what()).find("\"" + c.target + "\""), std::string::npos) << failure->what();
        EXPECT_NE(std::string(failure->what()).find(c.reason), std::string::npos) << failure->what();
        // Nothing is left behind, either in the test folder or inside the folder that was the
        // target.
        EXPECT_EQ(Entries(), (QStringList {"English.txt", "folder"}));
        EXPECT_EQ(QDir(QString::fromStdString(Path("folder"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList {"inside"});
        EXPECT_EQ(Read(Path("English.txt")), "old");
    }
}

TEST_F(TextOutputStreamTest, NameTakenBeforeCloseIsLeftAsItIs)
{
    // What comes to a new file's name while it is written is neither replaced nor followed.
    const struct {
        const char* name;
        std::function<void(const std::string&)> take;
    } takers[] = {
        {"folder", [](const std::string& path) { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path + "/inside"))); }},
        {"file", [](const std::string& path) { Put(path, "planted"); }},
        {"link", [](const std::string& path) { ASSERT_EQ(::symlink("elsewhere/victim.txt", path.c_str()), 0); }},
    };
    // In order: an anonymous temporary file; a named temporary file; and a named one where renames
    // that must not replace also fail with EINVAL.
    const ChildSetting settings[] = {{}, {.anonymousFileError = EOPNOTSUPP}, {.anonymousFileError = EOPNOTSUPP, .noReplaceError = EINVAL}};
    ASSERT_TRUE(QDir(dir_.path()).mkpath("elsewhere"));
    for (const ChildSetting& setting : settings) {
        for (const auto& taker : takers) {
            SCOPED_TRACE(std::string(taker.name) + (setting.anonymousFileError ? ", named" : ", anonymous")
                + (setting.noReplaceError ? ", linked" : ""));
            // The child takes the name after Write and before Close, so it is Close that must
            // notice.
            const std::string report = RunInChild(setting, [&] {
                try {
                    auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
                    stream->Write("new");
                    taker.take(Path("English.txt"));
                    stream->Close();
                    return std::string("saved");
                } catch (const IOException& exception) {
                    return std::to_string(exception.ErrorNumber());
                }
            }).report;
            // Close fails with EEXIST instead of overwriting what now holds the name.
            EXPECT_EQ(report, std::to_string(EEXIST));
            EXPECT_EQ(Entries(), (QStringList {"English.txt", "elsewhere"}));
            // The link's target folder stays empty, so the planted link was not followed either.
            EXPECT_EQ(EntriesOf(QString::fromStdString(Path("elsewhere"))), QStringList {});
            const QFileInfo taken(QString::fromStdString(Path("English.txt")));
            if (taker.name == std::string("folder"))
                EXPECT_TRUE(taken.isDir());
            else if (taker.name == std::string("link"))
                EXPECT_TRUE(taken.isSymLink());
            else
                EXPECT_EQ(Read(Path("English.txt")), "planted");
            // remove_all removes a link itself rather than its target, and removes a folder
            // together with its contents.
            std::filesystem::remove_all(Path("English.txt"));
        }
    }
}

TEST_F(TextOutputStreamTest, FullDiskKeepsTheOldFile)
{
    if (!MountSmallFileSystem())
        GTEST_SKIP() << "no mount namespace for a small file system here";
    // With a second name the file is written in place, where the text waits for Close.
    const struct {
        const char* name;
        bool secondName;
        ChildSetting setting;
        bool writeFails;
    } cases[] = {
        {"replaced", false, {}, true},
        {"in place", true, {}, false},
        // As on many network file systems.
        {"in place where no space can be reserved", true, {.reserveError = EOPNOTSUPP}, false},
    };
    // 20000 bytes fit in the 64 KiB file system; the 1 MiB written below, 1048576 bytes, does not.
    const std::string old(20000, 'o');
    // The report line of a failed step: the errno, a space, then the message with the quoted path.
    const std::string full = std::to_string(ENOSPC) + " Cannot write to \"" + Path("English.txt") + "\": No space left on device.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Path("English.txt"), old);
        // A hard link gives the file a second name, and the stream then writes in place.
        if (c.secondName) {
            ASSERT_EQ(::link(Path("English.txt").c_str(), Path("other name.txt").c_str()), 0);
        }
        // A line for each step: "done", or how it failed.
        const std::string report = RunInChild(c.setting, [&] {
            std::string outcomes;
            // step records "done" or the failure and tells whether the step succeeded; Close runs
            // even after a failed Write, so its own outcome is seen.
            const auto step = [&](const std::function<void()>& action) {
                try {
                    action();
                    outcomes += "done\n";
                    return true;
                } catch (const IOException& exception) {
                    outcomes += std::to_string(exception.ErrorNumber()) + " " + exception.what() + "\n";
                    return false;
                }
            };
            std::unique_ptr<TextOutputStream> stream;
            if (step([&] { stream = TextOutputStream::Create(FolderItem(Path("English.txt"))); })) {
                step([&] { stream->Write(std::string(1 << 20, 'x')); });
                step([&] { stream->Close(); });
            }
            return outcomes;
        }).report;
        // When replacing, ENOSPC is reported at Write; in place, Write succeeds and only Close
        // reports it. Close fails in every case, and the old 20000 bytes survive.
        EXPECT_EQ(report, "done\n" + (c.writeFails ? full : "done") + "\n" + full + "\n");
        EXPECT_EQ(Read(Path("English.txt")), old);
        EXPECT_EQ(Entries(), c.secondName ? (QStringList {"English.txt", "other name.txt"}) : QStringList {"English.txt"});
        // Every entry, second names included, is removed before the next round's Put.
        for (const QString& entry : Entries())
            ASSERT_TRUE(QFile::remove(dir_.filePath(entry)));
    }
}

TEST_F(TextOutputStreamTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (!MountSmallFileSystem())
        GTEST_SKIP() << "no mount namespace for a small file system here";
    Put(Path("English.txt"), "old");
    // The folder is now read-only, so nothing in it may be made or changed.
    ASSERT_TRUE(MakeReadOnly());
    const auto failure = Save(Path("English.txt"), "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ErrorNumber(), EROFS);
    EXPECT_EQ(Read(Path("English.txt")), "old");
    EXPECT_EQ(Entries(), QStringList {"English.txt"});
}

TEST_F(TextOutputStreamTest, AnyNameTheFolderAcceptsSaves)
{
    for (const ChildSetting setting : {ChildSetting {}, ChildSetting {.anonymousFileError = EOPNOTSUPP}}) {
        // 255 bytes is NAME_MAX on Linux, the longest name allowed, and 244 is a shorter case;
        // length - 4 leaves room for ".txt", so the 255 case has 251 'n's.
        for (const std::size_t length : {244u, 255u}) {
            for (const bool existing : {false, true}) {
                const std::string name = std::string(length - 4, 'n') + ".txt";
                SCOPED_TRACE((setting.anonymousFileError ? "named, " : "anonymous, ") + std::to_string(length)
                    + (existing ? ", existing" : ", new"));
                if (existing) {
                    Put(Path(name.c_str()), "old");
                    // The mode 0600 set on an existing file must survive the save.
                    ASSERT_EQ(::chmod(Path(name.c_str()).c_str(), 0600), 0);
                }
                const auto failure = SaveInChild(setting, Path(name.c_str()), "new");
                EXPECT_FALSE(failure) << failure->what();
                EXPECT_EQ(Read(Path(name.c_str())), "new");
                if (existing) {
                    EXPECT_EQ(Permissions(Path(name.c_str())), 0600u);
                }
                // Only the saved name remains; no temporary entry is left.
                EXPECT_EQ(Entries(), QStringList {QString::fromStdString(name)});
                ASSERT_TRUE(QFile::remove(QString::fromStdString(Path(name.c_str()))));
            }
        }
    }
}

TEST_F(TextOutputStreamTest, WritesThroughSymbolicLinksAndKeepsThem)
{
    // Links are made in order, "@" standing for the folder; the text goes through "link.txt".
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;
        const char* linkPath;
        const char* file;
        bool fileExists;
    } cases[] = {
        {"relative", {{"link.txt", "real/English.txt"}}, "link.txt", "real/English.txt", true},
        {"absolute", {{"link.txt", "@/real/English.txt"}}, "link.txt", "real/English.txt", true},
        {"chain", {{"hop.txt", "real/English.txt"}, {"link.txt", "hop.txt"}}, "link.txt", "real/English.txt", true},
        {"relative to the link's folder", {{"links/link.txt", "../real/English.txt"}}, "links/link.txt", "real/English.txt", true},
        {"to a file not there yet", {{"link.txt", "real/New.txt"}}, "link.txt", "real/New.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::string root = folder.path().toStdString();
        ASSERT_TRUE(QDir(folder.path()).mkpath("real") && QDir(folder.path()).mkpath("links"));
        if (c.fileExists) {
            Put(root + "/" + c.file, "old");
            ASSERT_EQ(::chmod((root + "/" + c.file).c_str(), 0640), 0);
        }
        for (const auto& [link, text] : c.links) {
            // A leading @ becomes the temporary folder's absolute path; other targets are stored
            // as written and resolve relative to the link's own folder.
            const std::string target = text[0] == '@' ? root + text.substr(1) : text;
            ASSERT_EQ(::symlink(target.c_str(), (root + "/" + link).c_str()), 0);
        }
        // Entries are taken after the links exist: the save must neither replace a link with a
        // file nor add any entry here.
        const QStringList before = EntriesOf(folder.path());

        const auto failure = Save(root + "/" + c.linkPath, "new");
        ASSERT_FALSE(failure) << failure->what();

        // The text lands in the file at the end of the chain, which is created when it is missing.
        EXPECT_EQ(Read(root + "/" + c.file), "new");
        if (c.fileExists) {
            EXPECT_EQ(Permissions(root + "/" + c.file), 0640u);
        }
        for (const auto& [link, text] : c.links)
            EXPECT_TRUE(QFileInfo(QString::fromStdString(root + "/" + link)).isSymLink()) << link;
        EXPECT_EQ(EntriesOf(folder.path()), before);
        // The file's folder holds only that file, with no temporary left.
        EXPECT_EQ(EntriesOf(folder.path() + "/real"), QStringList {QFileInfo(c.file).fileName()});
    }
}

TEST_F(TextOutputStreamTest, LinkThatLeadsNowhereIsRefused)
{
    // A link to itself can never be resolved, so the lookup fails with ELOOP and the link stays as
    // it is.
    ASSERT_EQ(::symlink("loop.txt", Path("loop.txt").c_str()), 0);
    const auto failure = Save(Path("loop.txt"), "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ErrorNumber(), ELOOP);
    EXPECT_NE(std::string(failure->what()).find("\"" + Path("loop.txt") + "\""), std::string::npos) << failure->what();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("loop.txt"))).isSymLink());
    EXPECT_EQ(Entries(), QStringList {"loop.txt"});
}

TEST_F(TextOutputStreamTest, FileTheUserMayNotWriteIsRefusedAndUntouched)
{
    // The folder is the user's, so only the file's own permissions stand in the way.
    const bool root = ::geteuid() == 0;
    // 0777 lets the child, which is nobody when the test runs as root, make entries in the folder.
    ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0777), 0);
    Put(Path("mine.txt"), "old");
    ASSERT_EQ(::chmod(Path("mine.txt").c_str(), 0444), 0);
    ASSERT_EQ(::symlink("mine.txt", Path("link.txt").c_str()), 0);
    std::vector<std::string> targets = {"mine.txt", "link.txt"};
    // As root, the child runs as nobody, so mine.txt is given to nobody and stays read-only for
    // its owner, and a root-owned file with mode 0644 joins the targets.
    if (root) {
        ASSERT_EQ(::lchown(Path("mine.txt").c_str(), kNobody, kNobody), 0);
        Put(Path("roots.txt"), "old");
        ASSERT_EQ(::chmod(Path("roots.txt").c_str(), 0644), 0);
        targets.push_back("roots.txt");
    }
    const QStringList before = Entries();
    for (const std::string& name : targets) {
        SCOPED_TRACE(name);
        // The saver drops to nobody only when the test runs as root; otherwise it stays the test's
        // own user, for whom 0444 already denies writing.
        const auto failure = SaveInChild({.unprivileged = true}, Path(name.c_str()), "new");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->ErrorNumber(), EACCES) << failure->what();
        EXPECT_NE(std::string(failure->what()).find("\"" + Path(name.c_str()) + "\""), std::string::npos) << failure->what();
        EXPECT_NE(std::string(failure->what()).find("Permission denied"), std::string::npos) << failure->what();
        EXPECT_EQ(Read(Path(name.c_str())), "old");
        EXPECT_EQ(Entries(), before);
    }
    // The refused save leaves the file's mode as it was.
    EXPECT_EQ(Permissions(Path("mine.txt")), 0444u);
}

TEST_F(TextOutputStreamTest, WriterKilledBeforeCloseLeavesOnlyTheOldFile)
{
    Put(Path("English.txt"), "old");
    // With a second name the file is written in place.
    for (const bool secondName : {false, true}) {
        SCOPED_TRACE(secondName ? "in place" : "replaced");
        if (secondName) {
            ASSERT_EQ(::link(Path("English.txt").c_str(), Path("other name.txt").c_str()), 0);
        }
        // The child writes 64 blocks of 128 KiB, 8 MiB in all, then kills itself before Close.
        const ChildEnd end = RunInChild({}, [&] {
            auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
            for (int i = 0; i < 64; ++i)
                stream->Write(std::string(1 << 17, 'x'));
            ::kill(::getpid(), SIGKILL);
            return std::string("not killed");
        });
        // A child that was not killed would report "not killed", and that report is shown with the
        // failure.
        ASSERT_TRUE(WIFSIGNALED(end.status)) << end.report;
        EXPECT_EQ(WTERMSIG(end.status), SIGKILL);
        EXPECT_EQ(Read(Path("English.txt")), "old");
        // No temporary file survives the kill under any name.
        EXPECT_EQ(Entries(), secondName ? (QStringList {"English.txt", "other name.txt"}) : QStringList {"English.txt"});
    }
}

TEST_F(TextOutputStreamTest, FolderSwappedDuringTheSaveLeavesOtherFoldersAlone)
{
    // Whoever may write the parent folder moves the chosen folder away and leaves a link to
    // another folder in its place between Create and Close.
    for (const ChildSetting setting : {ChildSetting {}, ChildSetting {.anonymousFileError = EOPNOTSUPP}}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(setting.anonymousFileError ? "named" : "anonymous") + (existing ? ", existing" : ", new"));
            QTemporaryDir folder;
            const std::string root = folder.path().toStdString();
            ASSERT_TRUE(QDir(folder.path()).mkpath("chosen") && QDir(folder.path()).mkpath("private"));
            Put(root + "/private/out.txt", "private");
            if (existing)
                Put(root + "/chosen/out.txt", "old");
            const std::string report = RunInChild(setting, [&] {
                try {
                    auto stream = TextOutputStream::Create(FolderItem(root + "/chosen/out.txt"));
                    // After Create, the chosen folder is moved to "moved" and a link to "private"
                    // takes its name.
                    if (::rename((root + "/chosen").c_str(), (root + "/moved").c_str()) != 0
                        || ::symlink("private", (root + "/chosen").c_str()) != 0)
                        return std::string("cannot swap the folder");
                    stream->Write("new");
                    stream->Close();
                    return std::string("saved");
                } catch (const IOException& exception) {
                    return std::string(exception.what());
                }
            }).report;
            // The save must finish in the folder that was opened at Create, now named moved, and
            // must leave private/out.txt alone.
            EXPECT_EQ(report, "saved");
            EXPECT_EQ(Read(root + "/private/out.txt"), "private");
            EXPECT_EQ(EntriesOf(folder.path() + "/private"), QStringList {"out.txt"});
            EXPECT_EQ(Read(root + "/moved/out.txt"), "new");
            EXPECT_EQ(EntriesOf(folder.path() + "/moved"), QStringList {"out.txt"});
        }
    }
}

TEST_F(TextOutputStreamTest, ChainsOfLinksSaveAsFarAsOpenFollowsThem)
{
    // Chains of 40 and 41 links, on either side of the limit the kernel sets on the number of
    // links followed in one lookup.
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        QTemporaryDir folder;
        const std::string root = folder.path().toStdString();
        Put(root + "/real.txt", "old");
        std::string link = "real.txt";
        // link1 points to real.txt, each later link points to the one before, and the save goes
        // through the last one.
        for (int i = 1; i <= links; ++i) {
            const std::string next = "link" + std::to_string(i);
            ASSERT_EQ(::symlink(link.c_str(), (root + "/" + next).c_str()), 0);
            link = next;
        }
        // open itself decides what is expected, so the test holds whatever the kernel's limit is.
        const int opened = ::open((root + "/" + link).c_str(), O_WRONLY | O_CLOEXEC);
        const bool openFollows = opened >= 0;
        if (openFollows)
            ::close(opened);

        const auto failure = Save(root + "/" + link, "new");
        EXPECT_EQ(!failure, openFollows) << (failure ? failure->what() : "saved");
        if (failure) {
            EXPECT_EQ(failure->ErrorNumber(), ELOOP);
        }
        EXPECT_EQ(Read(root + "/real.txt"), openFollows ? "new" : "old");
        // The real file and every link remain, links + 1 entries, with no temporary left.
        EXPECT_EQ(EntriesOf(folder.path()).size(), static_cast<qsizetype>(links + 1));
        EXPECT_TRUE(QFileInfo(QString::fromStdString(root + "/" + link)).isSymLink());
    }
}

TEST_F(TextOutputStreamTest, LinkPlantedInASharedFolderIsRefusedAsOpenRefusesIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    // With protected_symlinks set to 1, a link in a sticky world-writable folder is followed only
    // when the follower owns the link or the link's owner owns the folder.
    if (Read("/proc/sys/fs/protected_symlinks").substr(0, 1) != "1")
        GTEST_SKIP() << "this system follows any link in shared folders";
    // Another user's link in a shared folder leads to a file the saver has not made yet in a
    // folder of the saver's own.
    ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0755), 0);
    // QTemporaryDir makes its folder 0700; 0755 lets nobody pass through it. shared is then made
    // sticky and world-writable, owned by root.
    ASSERT_EQ(::mkdir(Path("shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(Path("private").c_str(), 0700), 0);
    // private belongs to nobody, so the saver could make out.txt there if the link were followed.
    ASSERT_EQ(::chown(Path("private").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::symlink(Path("private/out.txt").c_str(), Path("shared/out.txt").c_str()), 0);
    // The link belongs to kOther, who is neither the saver nor the folder's owner, so the kernel
    // refuses to follow it for nobody.
    ASSERT_EQ(::lchown(Path("shared/out.txt").c_str(), kOther, kOther), 0);

    const auto failure = SaveInChild({.unprivileged = true}, Path("shared/out.txt"), "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ErrorNumber(), EACCES) << failure->what();
    // Nothing was made in private.
    EXPECT_EQ(EntriesOf(QString::fromStdString(Path("private"))), QStringList {});
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("shared/out.txt"))).isSymLink());
}

TEST_F(TextOutputStreamTest, FileWithSeveralNamesIsWrittenInPlace)
{
    const std::string old(5000, 'o');
    // 12000 letters, longer than the 5000-byte old text, while "new" is shorter, so both shrinking
    // and growing the file in place are tried.
    std::string longer;
    for (int i = 0; i < 12000; ++i)
        longer += static_cast<char>('a' + i % 26);
    Put(Path("English.txt"), old);
    ASSERT_EQ(::link(Path("English.txt").c_str(), Path("other name.txt").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Path("English.txt").c_str(), &before), 0);
    for (const std::string& text : {std::string("new"), longer}) {
        SCOPED_TRACE(text.size() < old.size() ? "shorter" : "longer");
        // Put writes through the same inode, which keeps both names and restores the old text for
        // each round.
        Put(Path("English.txt"), old);

        auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
        stream->Write(text);
        EXPECT_EQ(Read(Path("English.txt")), old) << "the old text stays until Close";
        stream->Close();

        EXPECT_EQ(Read(Path("English.txt")), text);
        EXPECT_EQ(Read(Path("other name.txt")), text);
        struct stat after {};
        ASSERT_EQ(::stat(Path("English.txt").c_str(), &after), 0);
        // The same inode with two names still: the file was changed in place, not replaced.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(Entries(), (QStringList {"English.txt", "other name.txt"}));
    }
}

TEST_F(TextOutputStreamTest, OwnerGroupAndFolderPermissionsAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users";
    struct Attribute {
        const char* name;
        std::string value;
    };
    // Each case gives the file's state before the save, which must all hold after it, and whether
    // the inode is kept. In the table, an unprivileged saver that cannot give the owner or group,
    // or cannot write the folder, writes in place, and so does a file with its own user attribute
    // or access ACL. Root replaces the file otherwise, unless the owner cannot be given.
    const struct {
        const char* name;
        ChildSetting saver;
        uid_t owner;
        gid_t group;
        mode_t mode;
        mode_t folderMode;
        bool inPlace;
        // Set on the file before the save; a save in place keeps it.
        std::optional<Attribute> attribute = std::nullopt;
        // Set on the folder once the file is there, so the file has no ACL of its own.
        std::string folderDefaultAcl = {};
    } cases[] = {
        {"another user's file in the saver's group", {.unprivileged = true}, kOther, kNobody, 0664, 0777, true},
        {"the saver's file in a group not the saver's", {.unprivileged = true}, kNobody, kOther, 0644, 0777, true},
        {"a user's file saved by root", {}, kOther, kOther, 0644, 0755, false},
        {"a writable file in a folder the saver may not write", {.unprivileged = true}, kNobody, kNobody, 0644, 0755, true},
        // As in a user namespace, where an owner from outside it shows as nobody and cannot be given.
        {"a user's file saved by root who may not give its owner", {.ownerChangeError = EINVAL}, kOther, kOther, 0644, 0755, true},
        {"a file with an attribute of its own", {.unprivileged = true}, kNobody, kNobody, 0644, 0777, true,
            Attribute {"user.origin", "web"}},
        // The mode's group bits are the ACL's mask.
        {"a file whose ACL lets another user write it", {}, kNobody, kNobody, 0664, 0755, true,
            Attribute {"system.posix_acl_access", RawAcl(6, 6, 4, 6, 4)}},
        // As the labels a security module gives every file, new ones too.
        {"a file with a security label alone", {}, kNobody, kNobody, 0644, 0755, false, Attribute {"security.test", "label"}},
        // The replacement takes no ACL from the folder: the group keeps writing it, user kOther does not start to.
        {"a file without an ACL in a folder with a default ACL", {}, kNobody, kNobody, 0664, 0755, false, std::nullopt,
            RawAcl(7, 6, 5, 7, 5)},
        {"a file without an ACL in a folder with a default ACL, replaced through a named file", {.anonymousFileError = EOPNOTSUPP}, kNobody,
            kNobody, 0664, 0755, false, std::nullopt, RawAcl(7, 6, 5, 7, 5)},
    };
    // Gives false, noting the attribute, where the file system takes no such attribute.
    std::string skipped;
    // Any error other than ENOTSUP fails the test; in either case the caller skips the round.
    const auto set = [&skipped](const std::string& path, const char* name, const std::string& value) {
        if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0)
            return true;
        EXPECT_EQ(errno, ENOTSUP) << std::strerror(errno);
        skipped += std::string(" ") + name;
        return false;
    };
    // 0755 lets the unprivileged saver reach the case folders.
    ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after the case.
        const std::string folder = Path(c.name);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // The mode is set with chmod after mkdir because the umask reduces the mode given to
        // mkdir.
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const std::string file = folder + "/English.txt";
        Put(file, "old");
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.attribute && !set(file, c.attribute->name, c.attribute->value))
            continue;
        // The default ACL is set after the file exists, so the file carries no ACL of its own.
        if (!c.folderDefaultAcl.empty() && !set(folder, "system.posix_acl_default", c.folderDefaultAcl))
            continue;
        // This is "(none)" unless the case sets an access ACL, and it must be the same after the
        // save.
        const std::string acl = AttributeOf(file, "system.posix_acl_access");
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        const auto failure = SaveInChild(c.saver, file, "new");
        ASSERT_FALSE(failure) << failure->what();

        EXPECT_EQ(Read(file), "new");
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // The inode stays the same only when the save was made in place.
        EXPECT_EQ(status.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(status.st_uid, c.owner);
        EXPECT_EQ(status.st_gid, c.group);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_EQ(AttributeOf(file, "system.posix_acl_access"), acl);
        if (c.attribute && c.inPlace) {
            EXPECT_EQ(AttributeOf(file, c.attribute->name), c.attribute->value);
        }
        EXPECT_EQ(EntriesOf(QString::fromStdString(folder)), QStringList {"English.txt"});
    }
    // Cases whose attributes the file system refused were left out, and the test reports itself
    // skipped after checking the rest.
    if (!skipped.empty())
        GTEST_SKIP() << "the file system here takes none of these attributes:" << skipped;
}

TEST_F(TextOutputStreamTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("pipe", Path("link to pipe").c_str()), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkpath("folder"));
    ASSERT_EQ(::symlink("folder", Path("link to folder").c_str()), 0);
    // EINVAL for anything that is neither a file nor a folder, and EISDIR for folders, whether
    // reached through a link or a trailing slash.
    std::vector<std::pair<std::string, int>> targets
        = {{"pipe", EINVAL}, {"link to pipe", EINVAL}, {"link to folder", EISDIR}, {"folder/", EISDIR}};
    // A device node like the one that discards what is written to it.
    if (::mknod(Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        // The device cases are tried only where mknod worked.
        targets.emplace_back("device", EINVAL);
        ASSERT_EQ(::symlink("device", Path("link to device").c_str()), 0);
        targets.emplace_back("link to device", EINVAL);
    }
    // lstat reports a link's own type, not its target's.
    const auto typeOf = [](const std::string& path) {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    // 0777 lets the unprivileged saver write the folder, so only the target's type can cause the
    // refusal.
    ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0777), 0);
    const QStringList before = Entries();
    for (const auto& [name, errorNumber] : targets) {
        SCOPED_TRACE(name);
        const std::string path = Path(name.c_str());
        const mode_t type = typeOf(path);
        // As an unprivileged user too, in a folder the user may write.
        for (const bool unprivileged : {false, true}) {
            const auto failure = SaveInChild({.unprivileged = unprivileged}, path, "new");
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->ErrorNumber(), errorNumber) << failure->what();
            EXPECT_NE(std::string(failure->what()).find("\"" + path + "\""), std::string::npos) << failure->what();
            EXPECT_NE(std::string(failure->what()).find(errorNumber == EISDIR ? "Is a directory" : "Not a regular file"), std::string::npos)
                << failure->what();
            // The target is neither replaced by a regular file nor changed in type.
            EXPECT_EQ(typeOf(path), type);
            EXPECT_EQ(Entries(), before);
        }
    }
    EXPECT_EQ(typeOf(Path("pipe")), static_cast<mode_t>(S_IFIFO));
}

TEST_F(TextOutputStreamTest, SavesWhereTheFileSystemHasNoAnonymousFiles)
{
    // The errors that file systems and kernels without anonymous files give.
    for (const int error : {EOPNOTSUPP, EISDIR, ENOSYS, EINVAL}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(strerrordesc_np(error)) + (existing ? ", existing" : ", new"));
            if (existing) {
                Put(Path("English.txt"), "old");
                ASSERT_EQ(::chmod(Path("English.txt").c_str(), 0600), 0);
            }
            // While the text is written, the temporary file it goes to has the permissions the file
            // will have: an existing file's, or those of any new file.
            const std::string report = RunInChild({.anonymousFileError = error}, [&] {
                ::umask(022);
                try {
                    auto stream = TextOutputStream::Create(FolderItem(Path("English.txt")));
                    stream->Write("new");
                    // Every entry other than the target is a temporary file made by the stream;
                    // its mode is added to the report in octal.
                    std::string modes;
                    for (const QString& entry : Entries()) {
                        if (entry != "English.txt")
                            modes += " " + QString::number(Permissions(Path(entry.toLocal8Bit().constData())), 8).toStdString();
                    }
                    stream->Close();
                    return "temporary" + modes;
                } catch (const IOException& exception) {
                    return std::string(exception.what());
                }
            }).report;
            // Exactly one temporary file: 0600 taken from the existing file, or 0644 from 0666
            // under umask 022.
            EXPECT_EQ(report, existing ? "temporary 600" : "temporary 644");
            EXPECT_EQ(Read(Path("English.txt")), "new");
            EXPECT_EQ(Permissions(Path("English.txt")), existing ? 0600u : 0644u);
            EXPECT_EQ(Entries(), QStringList {"English.txt"});
            // The file is removed, so the next round starts without it.
            ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("English.txt"))));
        }
    }
}

TEST_F(TextOutputStreamTest, FolderIsSyncedOnceTheNameIsPlaced)
{
#if !defined(__x86_64__)
    // Elsewhere the handler has an empty body and answers nothing.
    GTEST_SKIP() << "the fsync trap reads the registers of x86-64 alone";
#endif
    // The save target is kSyncedName, the name AnswerFsync checks.
    const std::string path = Path(kSyncedName);
    const struct {
        const char* name;
        ChildSetting setting;
    } ways[] = {
        {"anonymous", {}},
        {"named", {.anonymousFileError = EOPNOTSUPP}},
        {"linked", {.anonymousFileError = EOPNOTSUPP, .noReplaceError = EINVAL}},
    };
    for (const auto& way : ways) {
        for (const bool existing : {false, true}) {
            // EINVAL: a file system that does not sync folders.
            for (const int answer : {0, EIO, EINVAL}) {
                SCOPED_TRACE(std::string(way.name) + (existing ? ", existing, " : ", new, ") + strerrordesc_np(answer));
                if (existing)
                    Put(path, "old text");
                // Each child starts from the parent's counters, which stay 0 because the parent
                // never traps fsync, so the count in a report belongs to that save alone.
                ChildSetting setting = way.setting;
                setting.folderSyncAnswer = answer;
                const std::string report = RunInChild(setting, [&] {
                    const auto failure = Save(path, kSyncedText);
                    return std::to_string(gFolderSyncsAfterPlacing) + " " + (failure ? failure->what() : "saved");
                }).report;
                // Exactly one folder sync comes after the name holds the new text. EIO from that
                // sync fails the save with this message, while 0 and EINVAL let the save finish.
                EXPECT_EQ(report, "1 " + (answer == EIO ? "Cannot save \"" + path + "\": Input/output error." : std::string("saved")));
                // Even when the sync fails, the new name is already in place and nothing else is
                // left.
                EXPECT_EQ(Entries(), QStringList {kSyncedName});
                ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
            }
        }
    }
    // A folder the saver may not read cannot be opened to be synced; the save goes on without.
    ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::mkdir(Path("unreadable").c_str(), 0700), 0);
    // With 0333 the folder can be written and passed through, but not read.
    ASSERT_EQ(::chmod(Path("unreadable").c_str(), 0333), 0);
    // fsync would answer EIO here, yet the save is expected to succeed, so the failed open of the
    // folder must not end it.
    const std::string report = RunInChild({.unprivileged = true, .folderSyncAnswer = EIO}, [&] {
        const auto failure = Save(Path("unreadable") + "/" + kSyncedName, kSyncedText);
        return failure ? failure->what() : std::string("saved");
    }).report;
    EXPECT_EQ(report, "saved");
}
