#pragma once
// The message dialog's countdown and its icon kinds. Portable.

enum class MessageIcon
{
    None,
    Information,
    Stop,
    Question,
    Exclamation,
};

struct MessageIconKind
{
    MessageIcon icon;
    // Button 2 and the close box.
    bool secondEnabled;
};

// The icon and the second button of an icon kind (the platform's message-box values).
MessageIconKind DescribeIconKind(int kind);

enum class CountdownStep
{
    Show,    // show the new count
    Expired, // the count reached 0: press the automatic button
    Over,    // it ran out before: nothing more
};

// Counts the seconds down, once a tick, to the automatic press at 0.
class CCountdown
{
public:
    // A start of 0 or less counts from 1.
    explicit CCountdown(int seconds);

    // One second passed.
    CountdownStep Tick();
    int Seconds() const { return m_seconds; }
    bool Expired() const { return m_seconds <= 0; }

private:
    int m_seconds;
};

// The button the countdown presses: 2 when it is enabled, else 1.
int AutomaticButton(const MessageIconKind& kind);
