/*
 * Maps message-box kinds to an icon and second button, and counts down to an automatic press.
 */
#include "framework/countdown.h"

MessageIconKind DescribeIconKind(int kind)
{
    switch (kind)
    {
    case 0:
        return {MessageIcon::Information, false};
    case 16:
        return {MessageIcon::Stop, false};
    // 33 is the question icon's 32 plus 1 for OK/Cancel, hence the second button.
    case 33:
        return {MessageIcon::Question, true};
    case 48:
        return {MessageIcon::Exclamation, false};
    case 65:
        return {MessageIcon::Information, true};
    default:
        return {MessageIcon::None, true};
    }
}

CCountdown::CCountdown(int seconds) : m_seconds(seconds <= 0 ? 1 : seconds) {}

// From 2, the ticks give Show, Expired, then Over, so the press happens once.
CountdownStep CCountdown::Tick()
{
    if (m_seconds <= 0)
        return CountdownStep::Over;
    --m_seconds;
    return m_seconds == 0 ? CountdownStep::Expired : CountdownStep::Show;
}

int AutomaticButton(const MessageIconKind& kind)
{
    return kind.secondEnabled ? 2 : 1;
}
