// The real platform's files and key codes, without a window: files live in a scratch folder
// that stands for the program's folder.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <Qt>
#include <csignal>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

class QtFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top_.isValid());
    // The program's folder is a level below the scratch folder, so a name that escapes it
    // would land in a place the test can look at.
    ASSERT_TRUE(QDir(top_.path()).mkpath(QStringLiteral("game/data")));
    platform::qt::SetProgramFolder(top_.path() + QStringLiteral("/game"));
  }
  QString Outside(const char* name) const { return top_.path() + QLatin1Char('/') + QLatin1String(name); }
  QStringList GameFiles(const char* dir) const {
    return QDir(top_.path() + QStringLiteral("/game/") + QLatin1String(dir)).entryList(QDir::Files);
  }
  QTemporaryDir top_;
};

std::vector<uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST_F(QtFiles, WrittenFileReadsBackAndShortFileReadsAsZerosPastItsEnd) {
  const auto data = Bytes({1, 2, 3});
  ASSERT_TRUE(platform::WriteFile("data/save1.sav", data.data(), data.size()));
  uint8_t buf[6];
  std::fill(std::begin(buf), std::end(buf), 0xEE);
  ASSERT_TRUE(platform::ReadFile("data/save1.sav", buf, sizeof buf));
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 6), Bytes({1, 2, 3, 0, 0, 0}));
  EXPECT_TRUE(platform::FileExists("data/save1.sav"));
  EXPECT_FALSE(platform::FileModifiedText("data/save1.sav").empty());
}

TEST_F(QtFiles, TheDateOfAFileIsInTheJapaneseFormWhateverTheLocale) {
  const auto data = Bytes({1});
  ASSERT_TRUE(platform::WriteFile("data/save2.sav", data.data(), data.size()));
  QFile f(top_.path() + QStringLiteral("/game/data/save2.sav"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 18), QTime(20, 18, 41)), QFileDevice::FileModificationTime));
  f.close();
  for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
    QLocale::setDefault(QLocale(QLatin1String(locale)));
    EXPECT_EQ(platform::FileModifiedText("data/save2.sav"), "2026/12/18 20:18") << locale;
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(QtFiles, MissingFileReadsFalseWithAZeroBuffer) {
  uint8_t buf[4] = {9, 9, 9, 9};
  EXPECT_FALSE(platform::ReadFile("data/save3.sav", buf, sizeof buf));
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), Bytes({0, 0, 0, 0}));
  EXPECT_FALSE(platform::FileExists("data/save3.sav"));
  EXPECT_EQ(platform::FileModifiedText("data/save3.sav"), "");
  EXPECT_FALSE(platform::FileExists("data"));  // a folder is not a file
}

TEST_F(QtFiles, RewriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const auto longer = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
  const auto shorter = Bytes({9, 8});
  ASSERT_TRUE(platform::WriteFile("data/save0.sav", longer.data(), longer.size()));
  ASSERT_TRUE(platform::WriteFile("data/save0.sav", shorter.data(), shorter.size()));
  QFile f(Outside("game/data/save0.sav"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\x09\x08", 2));
  EXPECT_EQ(GameFiles("data"), QStringList{QStringLiteral("save0.sav")});
}

TEST_F(QtFiles, PatchChangesOnlyItsBytesAndNeedsAnExistingFile) {
  const auto data = Bytes({1, 2, 3, 4, 5});
  const auto patch = Bytes({7, 7});
  EXPECT_FALSE(platform::PatchFile("data/save2.sav", 1, patch.data(), patch.size()));
  EXPECT_FALSE(platform::FileExists("data/save2.sav"));
  ASSERT_TRUE(platform::WriteFile("data/save2.sav", data.data(), data.size()));
  ASSERT_TRUE(platform::PatchFile("data/save2.sav", 1, patch.data(), patch.size()));
  uint8_t buf[5];
  ASSERT_TRUE(platform::ReadFile("data/save2.sav", buf, sizeof buf));
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 5), Bytes({1, 7, 7, 4, 5}));
  EXPECT_EQ(GameFiles("data"), QStringList{QStringLiteral("save2.sav")});
}

// Found by fuzzing the names: "." named the program's folder itself, and "data/./save1.sav" a
// save by another name than data/save1.sav.
TEST_F(QtFiles, DotPartsNameTheFolderTheyStandIn) {
  const auto data = Bytes({5});
  ASSERT_TRUE(platform::WriteFile("data/./save1.sav", data.data(), data.size()));
  EXPECT_TRUE(QFile::exists(Outside("game/data/save1.sav")));
  EXPECT_TRUE(platform::FileExists("./data/save1.sav"));
  QString path;
  for (const char* name : {".", "./.", "data/..", "./"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(platform::qt::ProgramPath(name, path));
    EXPECT_FALSE(platform::WriteFile(name, data.data(), data.size()));
  }
  EXPECT_EQ(GameFiles("data"), QStringList{QStringLiteral("save1.sav")});
  EXPECT_TRUE(GameFiles("").isEmpty()) << "nothing written beside the data folder";
}

TEST_F(QtFiles, BackslashNamesAreFolders) {
  const auto data = Bytes({5});
  ASSERT_TRUE(platform::WriteFile("data\\item.ite", data.data(), data.size()));
  EXPECT_TRUE(QFile::exists(Outside("game/data/item.ite")));
  EXPECT_TRUE(platform::FileExists("data/item.ite"));
}

TEST_F(QtFiles, NoNameReachesOutsideTheProgramsFolder) {
  QFile secret(Outside("secret"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("xyz");
  secret.close();
  const auto data = Bytes({1});
  for (const char* name : {"../secret", "data/../../secret", "..\\secret", "/etc/hostname", "",
                           "data/../../game2/x", "..", "./../secret"}) {
    SCOPED_TRACE(name);
    uint8_t buf[3] = {};
    EXPECT_FALSE(platform::ReadFile(name, buf, sizeof buf));
    EXPECT_FALSE(platform::FileExists(name));
    EXPECT_EQ(platform::FileModifiedText(name), "");
    EXPECT_FALSE(platform::WriteFile(name, data.data(), data.size()));
    EXPECT_FALSE(platform::PatchFile(name, 0, data.data(), data.size()));
  }
  ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
  EXPECT_EQ(secret.readAll(), QByteArray("xyz"));
  EXPECT_FALSE(QFile::exists(Outside("game2")));
}

// ---- Writes that fail part-way ---------------------------------------------------------------
// A save-sized file of one fill byte, so that any mixture of two versions shows.
std::vector<uint8_t> SaveImage(uint8_t fill) { return std::vector<uint8_t>(10555, fill); }

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QByteArray AsBytes(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }

// Runs `body` in a child process and returns its exit code (or 128 + the signal that ended it),
// so that limits set there (a file-size limit, a mount) never reach the test program.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int code = body();
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In a child: the write of `name` under a file-size limit smaller than the file, with the
// limit's signal ignored so that the write itself fails with EFBIG, as a full disk fails it
// with ENOSPC. Exit 0 when both the write and the patch reported failure.
int WritesUnderFileSizeLimit(const char* name) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  const auto image = SaveImage(2);
  if (platform::WriteFile(name, image.data(), image.size())) return 1;
  const uint8_t patch[2] = {9, 9};
  if (platform::PatchFile(name, 10000, patch, 2)) return 2;  // the patch rewrites the whole file
  return 0;
}

TEST_F(QtFiles, AWriteCutShortByAFileSizeLimitKeepsTheOldSaveAndReportsFailure) {
  const auto old = SaveImage(1);
  ASSERT_TRUE(platform::WriteFile("data/save1.sav", old.data(), old.size()));
  EXPECT_EQ(InChild([] { return WritesUnderFileSizeLimit("data/save1.sav"); }), 0);
  EXPECT_EQ(Contents(Outside("game/data/save1.sav")), AsBytes(old));
  EXPECT_EQ(GameFiles("data"), QStringList{QStringLiteral("save1.sav")});  // no temporary file left
}

TEST_F(QtFiles, AFullDiskKeepsTheOldSaveAndReportsFailure) {
  // A small tmpfs over the data folder, in a mount namespace of the child's own, so the mount
  // goes away with it. Machines that allow no mounts skip this; the size limit above fails
  // the same code path with EFBIG instead of ENOSPC.
  const QString data = Outside("game/data");
  const int code = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0) return 77;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (::mount("tmpfs", QFile::encodeName(data).constData(), "tmpfs", 0, "size=16k") != 0) return 77;
    const auto old = SaveImage(1);
    if (!platform::WriteFile("data/save1.sav", old.data(), old.size())) return 3;
    // Fill what is left of the disk, so the next save runs out of room part-way.
    QFile filler(data + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly)) return 4;
    while (filler.write(QByteArray(1024, 'f')) == 1024 && filler.flush()) {
    }
    filler.close();
    const auto image = SaveImage(2);
    if (platform::WriteFile("data/save1.sav", image.data(), image.size())) return 1;
    const uint8_t patch[2] = {9, 9};
    if (platform::PatchFile("data/save1.sav", 0, patch, 2)) return 2;
    if (Contents(data + QStringLiteral("/save1.sav")) != AsBytes(old)) return 5;
    const QStringList left = QDir(data).entryList(QDir::Files);
    return left == QStringList{QStringLiteral("filler"), QStringLiteral("save1.sav")} ? 0 : 6;
  });
  if (code == 77) GTEST_SKIP() << "this machine allows no private tmpfs mount";
  EXPECT_EQ(code, 0);
}

// In a child: the write and the patch of save1.sav into a data folder that cannot be written.
// Exit 0 when both reported failure and the old file is whole.
int WritesIntoAReadOnlyFolder(const QString& data, const QByteArray& old) {
  const auto image = SaveImage(2);
  const uint8_t patch[2] = {9, 9};
  if (platform::WriteFile("data/save1.sav", image.data(), image.size())) return 1;
  if (platform::PatchFile("data/save1.sav", 0, patch, 2)) return 2;
  if (Contents(data + QStringLiteral("/save1.sav")) != old) return 3;
  return QDir(data).entryList(QDir::Files) == QStringList{QStringLiteral("save1.sav")} ? 0 : 4;
}

TEST_F(QtFiles, AReadOnlyFolderKeepsTheOldSaveAndReportsFailure) {
  const auto old = SaveImage(1);
  ASSERT_TRUE(platform::WriteFile("data/save1.sav", old.data(), old.size()));
  const QString data = Outside("game/data");
  const QByteArray folder = QFile::encodeName(data);
  // The folder's write bits off: enough for a player, but the superuser writes on regardless.
  ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
  const bool bitsStop = ::access(folder.constData(), W_OK) != 0;
  const int byBits = bitsStop ? WritesIntoAReadOnlyFolder(data, AsBytes(old)) : -1;
  ::chmod(folder.constData(), 0755);
  if (bitsStop) {
    EXPECT_EQ(byBits, 0);
  }
  // A read-only mount stops everybody: the folder bound read-only onto itself, in a mount
  // namespace of a child's own.
  const int byMount = InChild([&] {
    if (::unshare(CLONE_NEWNS) != 0) return 77;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0) return 77;
    if (::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
    return WritesIntoAReadOnlyFolder(data, AsBytes(old));
  });
  if (byMount != 77) {
    EXPECT_EQ(byMount, 0);
  }
  if (!bitsStop && byMount == 77)
    GTEST_SKIP() << "running as the superuser, whom the folder's write bits do not stop, on a "
                    "machine that allows no read-only mount";
}

TEST_F(QtFiles, AFolderInTheWayFailsAndLeavesNoTemporaryFile) {
  // A folder where the save should be, and a plain file where a folder should be.
  ASSERT_TRUE(QDir(Outside("game/data")).mkdir(QStringLiteral("save2.sav")));
  WriteText(Outside("game/wav"), "not a folder");
  const auto image = SaveImage(2);
  EXPECT_FALSE(platform::WriteFile("data/save2.sav", image.data(), image.size()));
  EXPECT_FALSE(platform::PatchFile("data/save2.sav", 0, image.data(), 2));
  EXPECT_FALSE(platform::WriteFile("wav/x.wav", image.data(), image.size()));
  EXPECT_TRUE(QFileInfo(Outside("game/data/save2.sav")).isDir());
  EXPECT_TRUE(GameFiles("data").isEmpty());
  EXPECT_EQ(Contents(Outside("game/wav")), QByteArray("not a folder"));
}

// A disk that cannot put the file's bytes, or its folder's entries, on the disk (fsync says
// EIO): the write and the patch fail, the old save stays byte for byte, no temporary file stays.
int SyncFailsFor(int fd, bool folder) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) == folder) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}
int FileSyncFails(int fd) { return SyncFailsFor(fd, false); }
int FolderSyncFails(int fd) { return SyncFailsFor(fd, true); }

TEST_F(QtFiles, AFileOrFolderThatCannotBeSyncedKeepsTheOldSaveAndReportsFailure) {
  const std::pair<const char*, platform::qt::SyncCall> faults[] = {{"the file", FileSyncFails}, {"its folder", FolderSyncFails}};
  const auto old = SaveImage(1), image = SaveImage(2);
  for (const auto& [what, sync] : faults) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(platform::WriteFile("data/save1.sav", old.data(), old.size()));
    platform::qt::SetSyncCall(sync);
    const uint8_t patch[2] = {9, 9};
    const bool written = platform::WriteFile("data/save1.sav", image.data(), image.size());
    const bool patched = platform::PatchFile("data/save1.sav", 0, patch, 2);
    platform::qt::SetSyncCall(nullptr);
    EXPECT_FALSE(written);
    EXPECT_FALSE(patched);
    EXPECT_EQ(Contents(Outside("game/data/save1.sav")), AsBytes(old));
    EXPECT_EQ(GameFiles("data"), QStringList{QStringLiteral("save1.sav")});
  }
}

TEST_F(QtFiles, TheTemporaryFilesOfAnInterruptedWriteGoAtStartAndNothingElse) {
  const char* const stale[] = {"save0.sav.Ab3xYz", "save4.sav.000000", "settings.ini.qwerty"};
  const char* const kept[] = {"item.ite", "save1.sav", "save1.sav.bak", "save1.sav.Ab3xYz.x", "notes.txt.Ab3xYz"};
  for (const char* name : stale) WriteText(Outside("game/data/") + QLatin1String(name), "half");
  for (const char* name : kept) WriteText(Outside("game/data/") + QLatin1String(name), "keep");
  platform::qt::RemoveStaleTemporaryFiles();
  QStringList expected;
  for (const char* name : kept) expected << QLatin1String(name);
  expected.sort();
  EXPECT_EQ(GameFiles("data"), expected);
}

// A child saves the four slots and the quick-save over and over, each file a whole image of
// one fill byte; it is killed at a random moment 200 times. Afterwards every slot holds one
// complete image, and the next start removes whatever temporary file the kill left.
TEST_F(QtFiles, KilledWhileSavingEverySlotIsAnOldOrANewCompleteFile) {
  std::mt19937 random(20261218);
  int fill = 1;
  int cutShort = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const int start = fill;
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int k = start;; ++k) {
        const std::string name = "data/save" + std::to_string(k % 5) + ".sav";
        const auto image = SaveImage(uint8_t(k % 250 + 1));
        platform::WriteFile(name, image.data(), image.size());
        const uint8_t counts[2] = {uint8_t(k % 250 + 1), uint8_t(k % 250 + 1)};
        platform::PatchFile(name, 4608, counts, 2);  // the penalty counters: same bytes, whole file again
      }
    }
    ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 3000)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fill += 7;
    const QStringList files = GameFiles("data");
    for (const QString& f : files) {
      if (!f.endsWith(QStringLiteral(".sav"))) {
        ++cutShort;
        continue;
      }
      const QByteArray bytes = Contents(Outside("game/data/") + f);
      ASSERT_EQ(bytes.size(), 10555) << f.toStdString() << " after kill " << kill;
      ASSERT_EQ(bytes.count(bytes[0]), 10555) << f.toStdString() << " is a mixture after kill " << kill;
    }
    platform::qt::RemoveStaleTemporaryFiles();
    for (const QString& f : GameFiles("data")) ASSERT_TRUE(f.endsWith(QStringLiteral(".sav"))) << f.toStdString();
  }
  EXPECT_GT(GameFiles("data").size(), 0);
  // How often the kill caught a write half-way (its temporary file was left); for the record.
  std::printf("%d of 200 kills left a temporary file\n", cutShort);
}

struct KeyCase {
  int key;
  bool keypad;
  unsigned scan;
  int vk;
};

TEST(QtKeyCodes, QtKeysBecomeTheWindowsCodesOfTheKeyBindings) {
  const KeyCase cases[] = {
      {Qt::Key_A, false, 38, 65},          {Qt::Key_Z, false, 52, 90},
      {Qt::Key_X, false, 53, 88},          {Qt::Key_0, false, 19, 48},
      {Qt::Key_9, false, 18, 57},          {Qt::Key_Exclam, false, 10, 49},  // Shift+1
      {Qt::Key_5, false, 0, 53},           {Qt::Key_Left, false, 113, 37},
      {Qt::Key_Up, false, 111, 38},        {Qt::Key_Right, false, 114, 39},
      {Qt::Key_Down, false, 116, 40},      {Qt::Key_F1, false, 67, 112},
      {Qt::Key_F5, false, 71, 116},        {Qt::Key_F16, false, 0, 127},
      {Qt::Key_Space, false, 65, 32},      {Qt::Key_Return, false, 36, 13},
      {Qt::Key_Enter, true, 104, 13},      {Qt::Key_Escape, false, 9, 27},
      {Qt::Key_Tab, false, 23, 9},         {Qt::Key_Backspace, false, 22, 8},
      {Qt::Key_Shift, false, 50, 16},      {Qt::Key_Control, false, 37, 17},
      {Qt::Key_Alt, false, 64, 18},        {Qt::Key_Insert, false, 118, 45},
      {Qt::Key_Delete, false, 119, 46},    {Qt::Key_Home, false, 110, 36},
      {Qt::Key_End, false, 115, 35},       {Qt::Key_PageUp, false, 112, 33},
      {Qt::Key_PageDown, false, 117, 34},  {Qt::Key_Pause, false, 127, 19},
      {Qt::Key_Muhenkan, false, 102, 29},  {Qt::Key_0, true, 90, 96},
      {Qt::Key_9, true, 81, 105},          {Qt::Key_Asterisk, true, 63, 106},
      {Qt::Key_Plus, true, 86, 107},       {Qt::Key_Minus, true, 82, 109},
      {Qt::Key_Period, true, 91, 110},     {Qt::Key_Slash, true, 106, 111},
      {Qt::Key_Home, true, 79, 36},        // keypad 7 with Num Lock off
      {Qt::Key_Colon, false, 48, 186},     {Qt::Key_Semicolon, false, 47, 187},
      {Qt::Key_Comma, false, 59, 188},     {Qt::Key_Minus, false, 20, 189},
      {Qt::Key_Period, false, 60, 190},    {Qt::Key_Slash, false, 61, 191},
      {Qt::Key_At, false, 34, 192},        {Qt::Key_BracketLeft, false, 35, 219},
      {Qt::Key_Backslash, false, 51, 220}, {Qt::Key_BracketRight, false, 51, 221},
      {Qt::Key_AsciiCircum, false, 21, 222}, {Qt::Key_Underscore, false, 97, 226},
      {Qt::Key_Launch0, false, 0, 0},      {Qt::Key_unknown, false, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "Qt key 0x" << std::hex << c.key << " keypad " << c.keypad);
    EXPECT_EQ(platform::qt::VirtualKeyCode(c.key, c.keypad, c.scan), c.vk);
  }
}

}  // namespace

// ---- The player's own settings file ------------------------------------------------------
namespace {

QString SettingsPath(const QTemporaryDir& top) { return top.path() + QStringLiteral("/game/data/settings.ini"); }

bool Same(const platform::PlayerSettings& a, const platform::PlayerSettings& b) {
  return a.scalePercent == b.scalePercent && a.fullScreen == b.fullScreen &&
         a.threatView == b.threatView && a.padSwapButtons == b.padSwapButtons &&
         a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
         a.fastEnemyPhase == b.fastEnemyPhase && a.colourVisionMarks == b.colourVisionMarks &&
         a.language == b.language;
}

TEST_F(QtFiles, SettingsRoundTripThroughTheFileAndReadBackAtTheNextStart) {
  platform::PlayerSettings s;
  s.scalePercent = 150;
  s.fullScreen = true;
  s.threatView = true;
  s.padSwapButtons = true;
  s.musicVolume = 30;
  s.effectsVolume = 0;
  s.fastEnemyPhase = true;
  s.colourVisionMarks = true;
  s.language = 2;
  ASSERT_TRUE(platform::SetSettings(s));
  EXPECT_TRUE(Same(platform::qt::ReadSettingsFile(SettingsPath(top_)), s));
  platform::SetSettings({});
  platform::qt::LoadSettings();
  EXPECT_TRUE(Same(platform::Settings(), {}));
  ASSERT_TRUE(platform::SetSettings(s));
  platform::qt::LoadSettings();
  EXPECT_TRUE(Same(platform::Settings(), s));
}

// The settings are formatted in memory: a temporary folder that cannot be used (gone, or a
// plain file) does not stop them being written.
TEST_F(QtFiles, SettingsAreWrittenWithoutATemporaryFolder) {
  const QByteArray oldTemp = qgetenv("TMPDIR");
  platform::PlayerSettings s;
  s.scalePercent = 300;
  s.padSwapButtons = true;
  for (const char* temp : {"no-such-folder", "a-plain-file"}) {
    SCOPED_TRACE(temp);
    WriteText(Outside("a-plain-file"), "not a folder");
    qputenv("TMPDIR", QFile::encodeName(Outside(temp)));
    const bool written = platform::SetSettings(s);
    qputenv("TMPDIR", oldTemp);
    EXPECT_TRUE(written);
    EXPECT_TRUE(Same(platform::qt::ReadSettingsFile(SettingsPath(top_)), s));
    s.scalePercent = 200;
  }
  EXPECT_FALSE(QFile::exists(Outside("no-such-folder")));
}

// A settings file that cannot be written (a folder in the way, a disk that cannot sync it): the
// choice holds for the run, the player is told once, the error output every time.
std::vector<std::string> gTold;
TEST_F(QtFiles, ASettingsWriteThatFailsIsToldOnceAndOnTheErrorOutput) {
  gTold.clear();
  platform::qt::SetSettingsFailureNotice([](const std::string& text) { gTold.push_back(text); });
  ASSERT_TRUE(QDir(Outside("game/data")).mkdir(QStringLiteral("settings.ini")));
  platform::PlayerSettings s;
  ::testing::internal::CaptureStderr();
  for (bool threat : {true, false, true}) {
    s.threatView = threat;
    EXPECT_FALSE(platform::SetSettings(s));
    EXPECT_EQ(platform::Settings().threatView, threat) << "the choice holds all the same";
  }
  QDir(Outside("game/data")).rmdir(QStringLiteral("settings.ini"));
  platform::qt::SetSyncCall(FileSyncFails);
  EXPECT_FALSE(platform::SetSettings(s));
  platform::qt::SetSyncCall(nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  platform::qt::SetSettingsFailureNotice(nullptr);
  ASSERT_EQ(gTold.size(), 1u);
  EXPECT_EQ(gTold[0], "設定をファイルに書き込めませんでした。\n変えた設定はゲームを終えるまで使われます。");
  size_t lines = 0;
  for (size_t at = 0; (at = err.find("the settings could not be written to ", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 4u) << err;
  EXPECT_NE(err.find(QFile::encodeName(SettingsPath(top_)).toStdString()), std::string::npos) << err;
  EXPECT_TRUE(GameFiles("data").isEmpty()) << "no temporary file stays";
}

TEST_F(QtFiles, MissingOrDamagedSettingsGiveTheDefaults) {
  const platform::PlayerSettings defaults;
  EXPECT_TRUE(Same(platform::qt::ReadSettingsFile(SettingsPath(top_)), defaults));
  const QByteArray damaged[] = {
      QByteArray("\xff\xfe\x00garbage[[[\n=\n", 16),
      "[display]\nscale=250\nfullscreen=1\nthreatview=yes\n",
      "[display]\nscale=-100\n[gamepad]\nswapconfirmcancel=maybe\n",
      "[sound]\nmusicvolume=55\neffectsvolume=110\n",  // only the steps offered
      "[sound]\nmusicvolume=-10\neffectsvolume=loud\n[play]\nfastenemyphase=1\n",
      "[display]\ncolourvisionmarks=1\n", "[display]\ncolourvisionmarks=on\n",
      "[display]\nlanguage=english\n", "[display]\nlanguage=2\n", "[display]\nlanguage=EN\n",
      QByteArray(100000, '['),
  };
  for (const QByteArray& text : damaged) {
    WriteText(SettingsPath(top_), text);
    EXPECT_TRUE(Same(platform::qt::ReadSettingsFile(SettingsPath(top_)), defaults)) << text.left(40).toStdString();
  }
}

TEST_F(QtFiles, TheLanguageIsKeptOnlyOnceChosen) {
  platform::PlayerSettings s;
  for (int language : {0, 1, 2}) {
    s.language = language;
    ASSERT_TRUE(platform::SetSettings(s));
    QFile f(SettingsPath(top_));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // No choice writes no key, so the desktop's language still holds at the next start.
    EXPECT_EQ(text.contains("language="), language != 0) << language;
    EXPECT_EQ(text.contains("language=ja"), language == 1) << language;
    EXPECT_EQ(platform::qt::ReadSettingsFile(SettingsPath(top_)).language, language);
  }
}

// A file rewritten at once, at the same size and the same time stamp (a quick second choice of
// language), is read as it now stands, not as it stood before.
TEST_F(QtFiles, ARewriteOfTheSameSizeAndTimeIsReadAsItNowStands) {
  const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
  for (const char* text : {"[display]\nlanguage=ja\n", "[display]\nlanguage=en\n", "[display]\nlanguage=ja\n"}) {
    WriteText(SettingsPath(top_), text);
    QFile f(SettingsPath(top_));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(platform::qt::ReadSettingsFile(SettingsPath(top_)).language, QByteArray(text).contains("en") ? 2 : 1)
        << text;
  }
}

// Spaces around the sign, a line's end from another system and a comment read as the game
// writes them; a key outside its section is not that key.
TEST_F(QtFiles, TheFileIsReadLineByLine) {
  WriteText(SettingsPath(top_), "; kept by hand\r\n[display]\r\n scale = 150 \r\nthreatview=true\r\n"
                                "[sound]\nmusicvolume=40\nfullscreen=true\n[gamepad]\nswapconfirmcancel=true");
  const platform::PlayerSettings s = platform::qt::ReadSettingsFile(SettingsPath(top_));
  EXPECT_EQ(s.scalePercent, 150);
  EXPECT_TRUE(s.threatView);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_FALSE(s.fullScreen) << "fullscreen belongs to [display]";
  EXPECT_TRUE(s.padSwapButtons) << "the last line needs no line end";
}

TEST_F(QtFiles, OneDamagedValueKeepsTheOthers) {
  WriteText(SettingsPath(top_), "[display]\nscale=300\nfullscreen=nonsense\nthreatview=true\n"
                                "[sound]\nmusicvolume=40\neffectsvolume=45\n");
  const platform::PlayerSettings s = platform::qt::ReadSettingsFile(SettingsPath(top_));
  EXPECT_EQ(s.scalePercent, 300);
  EXPECT_FALSE(s.fullScreen);
  EXPECT_TRUE(s.threatView);
  EXPECT_FALSE(s.padSwapButtons);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.effectsVolume, 100);
}

}  // namespace
