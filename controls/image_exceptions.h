#pragma once
// The image classes' exceptions: a fixed text, or a file name with the kind of failure.

class BQXException
{
public:
    virtual ~BQXException() = default;
    virtual const char* ErrorText() const;
};

class BQXSimpleException : public BQXException
{
public:
    // Keeps at most kMaxText characters of text.
    explicit BQXSimpleException(const char* text);
    const char* ErrorText() const override { return m_text; }

    static constexpr int kMaxText = 127;

private:
    char m_text[kMaxText + 1];
};

class BQXFileException : public BQXException
{
public:
    enum : int
    {
        kGeneral = 0,
        kOpen = 1,
        kWrite = 2,
        kFormat = 3,
    };

    // Keeps at most kMaxName characters of the name.
    BQXFileException(const char* fileName, int kind);
    // Formats the name into one buffer shared by all file exceptions, overwritten by the next
    // call; for an unknown kind the buffer is returned unchanged.
    const char* ErrorText() const override;

    const char* FileName() const { return m_fileName; }
    int Kind() const { return m_kind; }

    static constexpr int kMaxName = 127;

private:
    char m_fileName[kMaxName + 1];
    int m_kind;
};
