// Where the real platform keeps the game's files: a portable folder holds everything; an
// installed game reads from its share folder and writes only into the player's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_internal.h"

namespace {

using platform::qt::ChooseFolders;
using platform::qt::GameFolders;

// A scratch prefix in the installed layout: top/prefix/games (the executable's folder),
// top/prefix/share/games/tarvane/data, and a home folder top/home.
class QtFolders : public ::testing::Test {
 protected:
  // Neither xdg nor xdg/tarvane is made here, so a test that finds them knows that
  // MakePlayerFolder made them.
  void SetUp() override {
    ASSERT_TRUE(top_.isValid());
    ASSERT_TRUE(QDir(top_.path()).mkpath(QStringLiteral("prefix/games")));
    ASSERT_TRUE(QDir(top_.path()).mkpath(QStringLiteral("prefix/share/games/tarvane/data")));
    ASSERT_TRUE(QDir(top_.path()).mkpath(QStringLiteral("home")));
  }
  // The chosen folders outlive a test, while the scratch folder is deleted with the fixture;
  // without this reset the next test would start with folders that are gone.
  void TearDown() override { platform::qt::SetProgramFolder(QStringLiteral(".")); }
  // Names are decoded as UTF-8 because the cases hold Japanese ones. An empty name gives the
  // scratch folder with a slash at its end, so callers that mean "no folder" pass QString()
  // instead.
  QString At(const char* rel) const { return top_.path() + QLatin1Char('/') + QString::fromUtf8(rel); }
  // The folders must be set first: MakePlayerFolder takes no argument and works on the ones in
  // force.
  void Installed() {
    platform::qt::SetGameFolders(ChooseFolders(At("prefix/games"), At("xdg"), At("home")));
    ASSERT_TRUE(platform::qt::MakePlayerFolder());
  }
  // Looks two levels deep and no further: "prefix" lists games, share and share/games, but not
  // share/games/tarvane. QDir sorts by name, so results compare with fixed lists, and a folder
  // that does not exist gives an empty list.
  QStringList FilesUnder(const char* rel) const {
    QStringList files;
    const QString root = At(rel);
    for (const QFileInfo& f : QDir(root).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      files << f.fileName();
      if (f.isDir())
        for (const QString& inner : QDir(f.filePath()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
          files << f.fileName() + QLatin1Char('/') + inner;
    }
    return files;
  }
  QTemporaryDir top_;
};

TEST_F(QtFolders, DataBesideAWritableExecutableIsPortable) {
  // SetUp has also made a data folder under share, so this one shows that data beside the
  // executable wins over it.
  ASSERT_TRUE(QDir(At("prefix/games")).mkdir(QStringLiteral("data")));
  const GameFolders f = ChooseFolders(At("prefix/games"), At("xdg"), At("home"));
  EXPECT_TRUE(f.portable);
  EXPECT_EQ(f.program, At("prefix/games"));
  EXPECT_EQ(f.player, At("prefix/games"));
}

TEST_F(QtFolders, AnInstalledGameReadsItsShareFolderAndWritesIntoTheXdgFolder) {
  struct Case {
    const char* dataHome;  // XDG_DATA_HOME, relative to the scratch folder unless it is empty
    bool relativeDataHome;
    const char* home;
    const char* player;  // relative to the scratch folder; "" for none
  };
  const Case cases[] = {
      {"xdg", false, "home", "xdg/tarvane"},
      {"xdg/", false, "home", "xdg/tarvane"},
      {"", false, "home", "home/.local/share/tarvane"},    // unset
      {"xdg", true, "home", "home/.local/share/tarvane"},  // relative: not a folder to use
      {"", false, "", ""},                                // no home at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    // An unset variable becomes a null string, a relative one is passed as it stands, and others
    // are made absolute. "xdg/" keeps its slash here, yet the expected path has just one before
    // tarvane.
    const QString dataHome = !*c.dataHome ? QString() : c.relativeDataHome ? QLatin1String(c.dataHome) : At(c.dataHome);
    const QString home = *c.home ? At(c.home) : QString();
    const GameFolders f = ChooseFolders(At("prefix/games"), dataHome, home);
    EXPECT_FALSE(f.portable);
    EXPECT_EQ(f.program, At("prefix/share/games/tarvane"));
    // Qt counts a null string equal to an empty one, so either passes when there is no home.
    EXPECT_EQ(f.player, *c.player ? At(c.player) : QString());
  }
}

TEST_F(QtFolders, OnlyThePlayersOwnFilesGoToThePlayersFolder) {
  Installed();
  struct Case {
    const char* name;
    const char* path;  // relative to the scratch folder
  };
  // Files of the player lose their "data/" on the way. The near misses stay with the program: slot
  // 5 is past the last slot, save1.sav lacks its folder, and data/x is one folder too deep.
  const Case cases[] = {
      {"data/save0.sav", "xdg/tarvane/save0.sav"},       {"data/save4.sav", "xdg/tarvane/save4.sav"},
      {"data\\save1.sav", "xdg/tarvane/save1.sav"},      {"data/settings.ini", "xdg/tarvane/settings.ini"},
      {"tarvane.lock", "xdg/tarvane/tarvane.lock"},      {"data/item.ite", "prefix/share/games/tarvane/data/item.ite"},
      {"wav/決定.wav", "prefix/share/games/tarvane/wav/決定.wav"}, {"BGM1.mid", "prefix/share/games/tarvane/BGM1.mid"},
      {"Help.html", "prefix/share/games/tarvane/Help.html"},   {"data/save5.sav", "prefix/share/games/tarvane/data/save5.sav"},
      {"save1.sav", "prefix/share/games/tarvane/save1.sav"},   {"data/x/save1.sav", "prefix/share/games/tarvane/data/x/save1.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString path;
    // None of these files exists, so the place is worked out from the name alone.
    ASSERT_TRUE(platform::qt::ProgramPath(c.name, path));
    EXPECT_EQ(path.toStdString(), At(c.path).toStdString());
  }
}

TEST_F(QtFolders, SavesOfAnInstalledGameNeverTouchTheProgramsFolder) {
  // Written with QFile straight into the share folder, as an installer would, before the game's
  // folders are set.
  QFile item(At("prefix/share/games/tarvane/data/item.ite"));
  ASSERT_TRUE(item.open(QIODevice::WriteOnly));
  item.write("items");
  item.close();
  Installed();
  const std::vector<uint8_t> save(10555, 7);
  ASSERT_TRUE(platform::WriteFile("data/save1.sav", save.data(), save.size()));
  const uint8_t penalty[2] = {1, 2};
  // The patch needs the file written just above; offset 100 lies well inside its 10555 bytes.
  ASSERT_TRUE(platform::PatchFile("data/save1.sav", 100, penalty, 2));
  ASSERT_TRUE(platform::SetSettings({}));
  EXPECT_TRUE(platform::FileExists("data/save1.sav"));
  EXPECT_TRUE(platform::FileExists("data/item.ite"));
  uint8_t buf[5];
  ASSERT_TRUE(platform::ReadFile("data/item.ite", buf, sizeof buf));
  EXPECT_EQ(std::string(buf, buf + 5), "items");
  // The exact lists also show that no temporary file stayed and that no data folder was made for
  // the player.
  EXPECT_EQ(FilesUnder("xdg/tarvane"), (QStringList{"save1.sav", "settings.ini"}));
  EXPECT_EQ(FilesUnder("prefix/share/games/tarvane"), (QStringList{"data", "data/item.ite"}));
  EXPECT_EQ(FilesUnder("prefix/games"), QStringList{});
}

TEST_F(QtFolders, NoNameOfAnInstalledGameReachesOutsideItsFolders) {
  Installed();
  const uint8_t byte = 1;
  // Some of these would end inside the game's folders if resolved: data/../data/save1.sav is
  // plainly a save, and ../../xdg/tarvane/x leads from the player's folder back into it. They are
  // refused all the same.
  for (const char* name : {"../save1.sav", "data/../../save1.sav", "../../xdg/tarvane/x", "/tmp/x",
                           "data/../data/save1.sav", "..\\tarvane.lock", ""}) {
    SCOPED_TRACE(name);
    QString path;
    EXPECT_FALSE(platform::qt::ProgramPath(name, path));
    EXPECT_FALSE(platform::WriteFile(name, &byte, 1));
  }
  EXPECT_EQ(FilesUnder("xdg/tarvane"), QStringList{});
  EXPECT_EQ(FilesUnder("prefix"), (QStringList{"games", "share", "share/games"}));
}

TEST_F(QtFolders, ThePlayersFolderIsMadePrivateAndAnExistingOneKeepsItsMode) {
  Installed();
  for (const char* made : {"xdg", "xdg/tarvane"}) {
    // The mask 0777 drops the file type bits that stat returns along with the permissions.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(At(made)).constData(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  // 0750 differs from the 0700 of a new folder, so a second call that set the mode again would
  // show.
  ASSERT_EQ(::chmod(QFile::encodeName(At("xdg/tarvane")).constData(), 0750), 0);
  EXPECT_TRUE(platform::qt::MakePlayerFolder());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(At("xdg/tarvane")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST_F(QtFolders, WithoutAHomeThePlayersFilesAreRefusedAndTheDataStillReads) {
  platform::qt::SetGameFolders(ChooseFolders(At("prefix/games"), QString(), QString()));
  // Having no player's folder is not a failure: there is nothing to make, and the call still
  // succeeds.
  EXPECT_TRUE(platform::qt::MakePlayerFolder());
  const uint8_t byte = 1;
  EXPECT_FALSE(platform::WriteFile("data/save1.sav", &byte, 1));
  EXPECT_FALSE(platform::FileExists("data/save1.sav"));
  QString path;
  EXPECT_FALSE(platform::qt::ProgramPath(platform::qt::kLockFile, path));
  ASSERT_TRUE(platform::qt::ProgramPath("data/item.ite", path));
  EXPECT_EQ(path, At("prefix/share/games/tarvane/data/item.ite"));
  // The refused save did not fall back into the share folder either.
  EXPECT_EQ(FilesUnder("prefix/share/games/tarvane"), QStringList{"data"});
}

}  // namespace
