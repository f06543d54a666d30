#pragma once

#include <QByteArray>

namespace orvella::test {

// Switches the C library's locale (what Qt sets from the system at start) to German, whose
// numbers use a decimal comma, for as long as the object lives; the previous locale comes
// back afterwards. Where de_DE.UTF-8 is not installed it is built with localedef into a
// folder of the test's own (the Debian package "locales" holds its sources).
class CommaDecimalLocale final
{
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Whether the C library now writes and reads "7,5" for seven and a half.
    bool active() const;

private:
    QByteArray m_previous;
};

} // namespace orvella::test
