// The language object: the one text being edited (with caret, selection and input
// method composition), character stepping in the service's code page, charsets and
// code pages, the charset tag, and localized file names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CLanguage {
public:
    CLanguage();
    virtual ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    virtual std::string GetReadingText();
    virtual int GetReadingLength();
    // A key the input method processed.
    virtual void OnImeKey(int virtualKey);
    // The input method hook of the main window: handled is 1 for the messages it takes.
    virtual intptr_t OnImeMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam, int& handled);
    // The next character in the service's code page (stays on the terminating zero).
    virtual const char* CharNext(const char* p);
    virtual void UpdateComposition();
    virtual void OnStartComposition();
    virtual void OnEndComposition();
    virtual void OnCompositionChanged();

    // Editing; all positions are byte offsets into the text.
    void GetSelection(int& anchor, int& cursor) const;
    void SetSelection(int anchor, int cursor);
    void GetSelectionRange(int& start, int& end) const;
    void MoveCursorLeft(int n);
    void MoveCursorRight(int n);
    void StepLeft();
    void StepRight();
    void EraseSelection();
    void InsertText(std::string_view text);
    void ClearInput();
    void SetInputText(std::string_view text);
    void AddInputText(std::string_view text);
    void GetTextWithComposition(std::string& out) const;
    void SetPasswordMode(bool on) { m_passwordMode = on ? 1 : 0; }
    bool IsPasswordMode() const { return m_passwordMode != 0; }
    void OnChar(int character, intptr_t lParam);
    void OnKeyDown(int virtualKey, intptr_t lParam);
    void CopyToClipboard();
    void PasteFromClipboard();
    void CutToClipboard();

    const std::string& GetInputText() const { return m_text; }
    int GetCursor() const { return m_cursor; }
    int GetAnchor() const { return m_anchor; }
    const std::string& GetComposition() const { return m_composition; }
    int GetCompositionCursor() const { return m_compositionCursor; }

    // Input method.
    void UpdateCompositionCursor();
    void InsertResultString();
    void UpdateCandidateList();
    std::string GetCandidateText(int i) const;
    int GetCandidateCount() const { return m_candidateCount; }
    int GetCandidateSelection() const { return m_candidateSelection; }
    int GetCandidatePageSize() const { return m_candidatePageSize; }

    // Code pages and charsets.
    static int LangIdToCharset(uint32_t language);
    static int CharsetToCodePage(int charset);
    static int LangIdToCodePage(uint32_t language);
    std::string GetCharsetTag(bool ofUserLanguage) const;
    std::string GetLocalizedPath(const std::string& name) const;

    uint32_t GetInputLanguage() const { return m_inputLanguage; }
    int GetInputCodePage() const { return m_inputCodePage; }
    const std::string& GetLanguageFolder() const { return m_languageFolder; }
    int GetUserLanguage() const { return m_userLanguage; }
    // Login message 10019 of service type 19 switches the localized folder and language.
    void SetLanguageFolder(const std::string& folder, int userLanguage);

protected:
    std::vector<uint8_t> m_keyList;
    int m_candidateCount = 0;
    int m_candidatePageSize = 0;
    int m_candidateSelection = 0;
    std::vector<std::string> m_candidates;  // UTF-8, as the input method gives them
    std::string m_text;
    int m_cursor = 0;
    int m_anchor = 0;
    std::string m_reading;
    std::string m_composition;
    int m_compositionCursor = 0;
    uint8_t m_passwordMode = 0;
    uint32_t m_inputLanguage = 0;
    int m_inputCodePage = 0;
    std::string m_languageFolder;
    int m_userLanguage = 9;
};

// Chinese phonetic (Zhuyin) input on the Dai-Chien keyboard layout.
class CLanguageTC : public CLanguage {
public:
    struct PhoneticKey {
        uint8_t keyClass;   // 0 initial, 1 medial, 2 final, 3 tone, 4 not phonetic
        uint8_t symbol[2];  // Big5
    };

    CLanguageTC();
    std::string GetReadingText() override;
    int GetReadingLength() override;
    void OnImeKey(int virtualKey) override;
    void UpdateComposition() override;
    void OnEndComposition() override;
    void OnCompositionChanged() override;

    static const PhoneticKey& KeyInfo(int virtualKey);
    const std::vector<uint8_t>& GetKeyList() const { return m_keyList; }

private:
    const PhoneticKey* m_keyTable;
};

// Thai: loads the word-break lexicon when constructed.
class CLanguageTH : public CLanguage {
public:
    CLanguageTH();
    const char* CharNext(const char* p) override;
    bool IsLexiconLoaded() const { return m_lexiconLoaded; }

private:
    bool m_lexiconLoaded = false;
};

// Arabic.
class CLanguageARB : public CLanguage {
public:
    CLanguageARB() = default;
    bool LastTypedWasWide() const { return m_lastWasWide != 0; }

private:
    uint8_t m_lastWasWide = 0;  // the last typed character was not plain ASCII
};
