/*
 * Checks who answers a message box when nobody can click it: an installed hook, the headless path
 * that prints one line to stderr, or a quiet scope that does neither. The hook, the code page and
 * the environment are state of the whole process, so each test that changes them puts them back
 * before it ends. A hook is asked even when the process is headless, and quiet scopes go ahead of
 * both. Tests of the headless path therefore need no hook installed, and they capture stderr
 * around the call to compare the exact line.
 */
#include "platform/os/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace tol::os;

// Sets a variable, or removes it when value is null, for the life of the object, then restores
// what was there before.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        // The old value is copied at once, because a later setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    // Empty means the variable was not set, which differs from being set to an empty string: the
    // destructor then removes it.
    std::optional<std::string> m_old;
};

TEST(MessageBox, HookSeesEveryBoxAndAnswersIt) {
    struct Box {
        std::string text, title;
        uint32_t flags;
    };
    // The hook below writes to this by reference, so it has to be removed before the test returns.
    std::vector<Box> boxes;
    auto previous = SetMessageBoxHook([&](const std::string& text, const std::string& title, uint32_t flags) {
        boxes.push_back({text, title, flags});
        return IDCANCEL;
    });
    // An empty previous hook shows that none was left installed by an earlier test.
    EXPECT_FALSE(previous);
    EXPECT_EQ(MessageBox(false, "x is changed. Press ok to restart", "Alert", MB_OKCANCEL | MB_ICONINFORMATION),
              IDCANCEL);
    EXPECT_EQ(MessageBox(true, "Audio System Init Failed", "Error", MB_OK), IDCANCEL);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Alert");
    EXPECT_EQ(boxes[0].flags, uint32_t(MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(boxes[1].text, "Audio System Init Failed");
    // Passing an empty hook uninstalls the current one and returns it, which proves it was still
    // in place.
    EXPECT_TRUE(SetMessageBoxHook({}));
}

TEST(MessageBox, HeadlessBoxesGoToStderrAndAnswerYes) {
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    struct Row {
        uint32_t flags;
        int answer;
    };
    // The icon bits do not affect the answer: only the yes/no box gives IDYES, and the others give
    // IDOK.
    const Row rows[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL | MB_ICONINFORMATION, IDOK}, {MB_YESNO, IDYES}, {MB_OK | MB_ICONERROR, IDOK}};
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox(false, "Window Creation Failed", "ERROR", r.flags), r.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Window Creation Failed\n");
    }
}

TEST(MessageBox, AStderrLineHoldsTheWholeTextOnOneLine) {
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    const std::vector<MessageBoxButton> buttons = {{2, "Copy"}, {7, "Exit"}};
    testing::internal::CaptureStderr();
    MessageBox(false, "Cannot find File : a.act\nCannot find File : a.spr", "Error", MB_OK);
    ButtonMessageBox(false, "line one\r\nline two", "Crash", MB_ICONERROR, buttons, 2, 7);
    // Each line-break character becomes one space, so "\n" leaves one space and "\r\n" leaves two.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Cannot find File : a.act Cannot find File : a.spr\n"
              "Crash: line one  line two\n");
}

TEST(MessageBox, TheDummyVideoDriverIsHeadless) {
    // Removed so that the dummy driver alone has to make the box headless.
    EnvVar headless("TOLCLIENT_HEADLESS", nullptr);
    EnvVar driver("SDL_VIDEODRIVER", "dummy");
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(true, "Cannot init d3d OR qxf file has problem.", "Error", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Cannot init d3d OR qxf file has problem.\n");
}

TEST(MessageBox, ButtonBoxesAnswerWithTheButtonsId) {
    const std::vector<MessageBoxButton> buttons = {{2, "Copy"}, {7, "Exit"}};
    // The button hook sees the buttons and the one Enter presses.
    std::vector<std::string> seen;
    auto previous = SetButtonBoxHook([&](const std::string& text, const std::string& title, uint32_t flags,
                                         const std::vector<MessageBoxButton>& b, int returnButton) {
        // Everything the hook receives is joined into one string, so one comparison covers it all;
        // the 16 expected below is MB_ICONERROR in decimal.
        seen.push_back(title + "|" + text + "|" + std::to_string(flags) + "|" + b.at(0).label + b.at(1).label + "|" +
                       std::to_string(returnButton));
        return 2;
    });
    EXPECT_FALSE(previous);
    // Enter and Escape both stand for 7 here, so an answer of 2 can only come from the hook.
    EXPECT_EQ(ButtonMessageBox(false, "report", "Handler", MB_ICONERROR, buttons, 7, 7), 2);
    EXPECT_EQ(seen, std::vector<std::string>{"Handler|report|16|CopyExit|7"});
    EXPECT_TRUE(SetButtonBoxHook({}));

    // A plain hook answers as for an OK box: OK presses the Enter button, anything
    // else the Escape one.
    for (int answer : {int(IDOK), int(IDCANCEL)}) {
        // Starts at a value the call does not pass, so the check below also shows that the hook
        // ran.
        uint32_t flags = 99;
        SetMessageBoxHook([&](const std::string&, const std::string&, uint32_t f) {
            flags = f;
            return answer;
        });
        // Enter is 2 and Escape is 7 here, so IDOK gives 2 and IDCANCEL gives 7.
        EXPECT_EQ(ButtonMessageBox(false, "report", "Handler", MB_ICONERROR, buttons, 2, 7), answer == IDOK ? 2 : 7);
        EXPECT_EQ(flags, uint32_t(MB_ICONERROR));
        // The hook refers to this round's flags and answer, so it must go before they do.
        SetMessageBoxHook({});
    }

    // Headless: to stderr, answered with the Escape button.
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ButtonMessageBox(false, "report", "Handler", MB_ICONERROR, buttons, 2, 7), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Handler: report\n");
}

// A box already shown once for the same cause stays quiet: no hook, no stderr line, and
// the answer of a box nobody could click.
TEST(MessageBox, QuietBoxesAreNeitherShownNorPrintedNorHooked) {
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    int hooked = 0;
    // Its IDCANCEL matches none of the answers in rows, so a hook that was wrongly asked would
    // show in the answer as well as in the count.
    SetMessageBoxHook([&](const std::string&, const std::string&, uint32_t) {
        ++hooked;
        return IDCANCEL;
    });
    const struct {
        uint32_t flags;
        int answer;
    } rows[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO | MB_ICONERROR, IDYES}};
    {
        QuietMessageBoxes quiet;
        for (const auto& r : rows) {
            testing::internal::CaptureStderr();
            {
                // Ending the inner scope must not end the quiet: the calls after it still run
                // under the outer one.
                QuietMessageBoxes nested;
                EXPECT_EQ(MessageBox(true, "Cannot find File : a.act", "Error", r.flags), r.answer);
            }
            EXPECT_EQ(MessageBox(true, "Cannot find File : a.act", "Error", r.flags), r.answer) << "still quiet";
            EXPECT_EQ(ButtonMessageBox(false, "report", "Handler", MB_ICONERROR, {{2, "Copy"}, {7, "Exit"}}, 2, 7), 7);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        }
    }
    EXPECT_EQ(hooked, 0);
    // The hook's IDCANCEL comes back although the process is headless, where the box would
    // otherwise give IDOK.
    EXPECT_EQ(MessageBox(true, "Cannot find File : a.act", "Error", MB_OK), IDCANCEL) << "heard again";
    EXPECT_EQ(hooked, 1);
    SetMessageBoxHook({});
}

TEST(MessageBox, TextIsConvertedFromTheCodePage) {
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    // The four input bytes are two characters of two bytes each in this page; stderr gets UTF-8,
    // where each takes three.
    SetMessageBoxCodePage(949);
    testing::internal::CaptureStderr();
    MessageBox(false, "\xc7\xd1\xb1\xdb", "Error", MB_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: \xed\x95\x9c\xea\xb8\x80\n");
    SetMessageBoxCodePage(1252);
    testing::internal::CaptureStderr();
    MessageBox(false, "caf\xe9", "Error", MB_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: caf\xc3\xa9\n");
    // The page is shared by the whole process, so 949 is set again for the tests that follow.
    SetMessageBoxCodePage(949);
}

// A file's name in a box keeps the page that names it: a Korean folder under the French
// service's page reads as Korean, not as Latin letters; the title keeps the box's page.
TEST(MessageBox, ATextOfItsOwnCodePageKeepsItUnderAnotherBoxPage) {
    EnvVar headless("TOLCLIENT_HEADLESS", "1");
    SetMessageBoxCodePage(1252);
    testing::internal::CaptureStderr();
    // The final 949 applies to the text alone: the title's \xe9 is still read by page 1252 and
    // comes out as \xc3\xa9.
    MessageBox(false, "Cannot find File : sprite\\\xc0\xcc\xc6\xd1\xc6\xae\\a.act", "Erreur \xe9", MB_OK, 949);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Erreur \xc3\xa9: Cannot find File : sprite\\\xec\x9d\xb4\xed\x8c\xa9\xed\x8a\xb8\\a.act\n");
    SetMessageBoxCodePage(949);
}

}  // namespace
