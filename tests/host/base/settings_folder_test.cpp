// Where the settings live, and the version string from the build date.
#include <unistd.h>

#include <QTest>

#include "host/base/program_dir.h"
#include "host/base/version_string.h"
#include "support/temp_dir.h"

// Checks where findProgramDir() puts the settings and how formatVersionString() rewrites a build
// date. The folder tests steer the lookup through the current folder and the environment, which
// belong to the whole process, so each sets what it needs and finally moves to / to get out of its
// temporary folder.
class SettingsFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void portableFolderWinsWhenItHoldsTheSettings();
    void otherwiseThePerUserFolderIsMade();
    void versionStringFromTheBuildDate();
};

void SettingsFolderTest::portableFolderWinsWhenItHoldsTheSettings() {
    TempDir temp;
    // The content does not matter: the file being there is enough to choose this folder.
    temp.write("portable/qorva.ini", "x");
    setenv("XDG_CONFIG_HOME", (temp.path + "config").c_str(), 1);
    QVERIFY(chdir((temp.path + "portable").c_str()) == 0);
    QCOMPARE(findProgramDir(), temp.path + "portable/");
    // The lookup must not create the per-user folder when it is not going to use it.
    QVERIFY(!std::filesystem::exists(temp.path + "config"));
    QVERIFY(chdir("/") == 0);
}

void SettingsFolderTest::otherwiseThePerUserFolderIsMade() {
    TempDir temp;
    std::filesystem::create_directories(temp.path + "work");
    QVERIFY(chdir((temp.path + "work").c_str()) == 0);

    setenv("XDG_CONFIG_HOME", (temp.path + "config").c_str(), 1);
    QCOMPARE(findProgramDir(), temp.path + "config/qorva/");
    QVERIFY(std::filesystem::is_directory(temp.path + "config/qorva"));

    // No XDG_CONFIG_HOME, or a relative one: ~/.config/qorva/.
    const QByteArray home = qgetenv("HOME");
    // HOME points into the temporary folder, so the fallback does not create anything in the real
    // one.
    setenv("HOME", (temp.path + "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    QCOMPARE(findProgramDir(), temp.path + "home/.config/qorva/");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    QCOMPARE(findProgramDir(), temp.path + "home/.config/qorva/");

    // A per-user folder that cannot be made: the current folder.
    temp.write("blocked", "a file where the folder would go");
    // A plain file stands where the parent folder should be, so blocked/qorva cannot be created.
    setenv("XDG_CONFIG_HOME", (temp.path + "blocked").c_str(), 1);
    QCOMPARE(findProgramDir(), temp.path + "work/");
    qputenv("HOME", home);
    QVERIFY(chdir("/") == 0);
}

void SettingsFolderTest::versionStringFromTheBuildDate() {
    // The compiler's date pads a one-digit day with a space, as in "Jan  1 2020"; the version
    // needs a zero there, giving 2020.01.01.
    const struct {
        const char* date;
        const char* version;
    } cases[] = {{"Dec 25 2019", "2019.12.25"},
                 {"Jan  1 2020", "2020.01.01"},
                 {"Apr  3 2021", "2021.04.03"},
                 {"Oct 31 2026", "2026.10.31"}};
    for (const auto& c : cases) {
        // Ten characters, as in 2019.12.25, plus the terminating zero.
        char out[11] = {};
        formatVersionString(c.date, out);
        QCOMPARE(out, c.version);
    }
}

QTEST_MAIN(SettingsFolderTest)
#include "settings_folder_test.moc"
