// One copy of the game per player: the lock of the real platform, taken by separate processes
// as two copies of the game would take it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qt/qt_internal.h"

namespace {

// A copy of the game that takes the lock and keeps it until Release.
class RunningCopy {
 public:
  explicit RunningCopy(const QString& lock) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const char took = platform::qt::TakeInstanceLock(lock) ? 'y' : 'n';
      (void)!::write(ready[1], &took, 1);
      char c;
      (void)!::read(release[0], &c, 1);  // until the test lets go
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char c = 'n';
    took_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
    ::close(ready[0]);
  }
  ~RunningCopy() { Release(); }
  bool took() const { return took_; }
  pid_t pid() const { return pid_; }
  void Release() {
    if (pid_ <= 0) return;
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  int release_ = -1;
  bool took_ = false;
};

// A second copy starting: true when it may run.
bool SecondCopyRuns(const QString& lock) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(platform::qt::TakeInstanceLock(lock) ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class QtLock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(saves_.isValid() && runtime_.isValid());
    hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }
  void TearDown() override {
    if (hadRuntime_) qputenv("XDG_RUNTIME_DIR", oldRuntime_);
    else qunsetenv("XDG_RUNTIME_DIR");
  }
  QString Lock() const { return saves_.path() + QStringLiteral("/tarvane.lock"); }
  QStringList RuntimeFiles() const { return QDir(runtime_.path()).entryList(QDir::Files); }
  QTemporaryDir saves_, runtime_;
  bool hadRuntime_ = false;
  QByteArray oldRuntime_;
};

TEST_F(QtLock, ASecondCopyOfThePlayerIsRefusedUntilTheFirstEnds) {
  {
    RunningCopy first(Lock());
    ASSERT_TRUE(first.took());
    EXPECT_FALSE(SecondCopyRuns(Lock()));
    EXPECT_TRUE(QFileInfo(Lock()).isFile());
    EXPECT_TRUE(RuntimeFiles().isEmpty()) << "the lock beside the saves was enough";
  }
  EXPECT_TRUE(SecondCopyRuns(Lock())) << "the lock went with the first copy";
}

TEST_F(QtLock, AFolderInTheWayMovesTheLockToTheRuntimeFolder) {
  ASSERT_TRUE(QDir(saves_.path()).mkdir(QStringLiteral("tarvane.lock")));
  RunningCopy first(Lock());
  ASSERT_TRUE(first.took());
  EXPECT_FALSE(SecondCopyRuns(Lock()));
  ASSERT_EQ(RuntimeFiles().size(), 1);
  EXPECT_TRUE(RuntimeFiles()[0].startsWith(QStringLiteral("tarvane-")));
  // Another player's folder (another saves folder) has a lock of its own.
  QTemporaryDir other;
  ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("tarvane.lock")));
  EXPECT_TRUE(SecondCopyRuns(other.path() + QStringLiteral("/tarvane.lock")));
}

// A copy that ends as the game ends (std::exit) takes its fallback lock file with it; one that
// is killed leaves it, and the next copy locks it again.
TEST_F(QtLock, TheFallbackLockFileGoesWhenTheGameEnds) {
  ASSERT_TRUE(QDir(saves_.path()).mkdir(QStringLiteral("tarvane.lock")));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!platform::qt::TakeInstanceLock(Lock())) ::_exit(1);
    if (QDir(runtime_.path()).entryList(QDir::Files).size() != 1) ::_exit(2);
    std::exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(RuntimeFiles().isEmpty());
  {
    RunningCopy killed(Lock());  // ends with _exit, as a kill would: no clean-up
    ASSERT_TRUE(killed.took());
  }
  EXPECT_EQ(RuntimeFiles().size(), 1);
  EXPECT_TRUE(SecondCopyRuns(Lock()));
}

// Both copies against a saves folder they cannot write: 0 when the first ran, the second was
// refused and the lock stood in the runtime folder.
int TwoCopiesOnAReadOnlyFolder(const QString& lock, const QString& runtime) {
  RunningCopy first(lock);
  if (!first.took()) return 1;
  if (SecondCopyRuns(lock)) return 2;
  return QDir(runtime).entryList(QDir::Files).size() == 1 ? 0 : 3;
}

TEST_F(QtLock, AReadOnlySavesFolderMovesTheLockToTheRuntimeFolder) {
  const QByteArray folder = QFile::encodeName(saves_.path());
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  if (::access(folder.constData(), W_OK) != 0) {
    EXPECT_EQ(TwoCopiesOnAReadOnlyFolder(Lock(), runtime_.path()), 0);
    ::chmod(folder.constData(), 0755);
    return;
  }
  ::chmod(folder.constData(), 0755);
  // The superuser writes into read-only folders all the same: the folder is mounted read-only
  // onto itself instead, in a mount namespace of a child's own.
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      ::_exit(77);
    ::_exit(TwoCopiesOnAReadOnlyFolder(Lock(), runtime_.path()));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "running as the superuser on a machine that allows no read-only mount";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The files a process holds open whose names start with `prefix` (and that are still there).
QStringList OpenFiles(pid_t pid, const QString& prefix) {
  const QDir fds(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/fd"));
  QStringList files;
  for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget().startsWith(prefix) && QFileInfo(fd.symLinkTarget()).isFile()) files << fd.symLinkTarget();
  return files;
}

// /tmp is shared with every other program of the machine (another copy of the game with its own
// fallback lock, another run of these tests): the check looks only at the file its own copy holds.
TEST_F(QtLock, WithoutARuntimeFolderTheLockGoesToTmpUnderTheUsersId) {
  qunsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(QDir(saves_.path()).mkdir(QStringLiteral("tarvane.lock")));
  const QString prefix = QStringLiteral("/tmp/tarvane-") + QString::number(::geteuid()) + QLatin1Char('-');
  QStringList held;
  {
    RunningCopy first(Lock());
    ASSERT_TRUE(first.took());
    EXPECT_FALSE(SecondCopyRuns(Lock()));
    held = OpenFiles(first.pid(), prefix);
  }
  for (const QString& f : held) QFile::remove(f);
  EXPECT_EQ(held.size(), 1) << "the lock is one file of the user's own in /tmp";
}

}  // namespace
