#pragma once

#include <QString>

namespace orvella {

// How one account call ended: whether the server did what was asked, and the text to show
// the user about it (the server's own words where it sent them).
struct AccountReply
{
    bool ok = false;
    QString message;
};

} // namespace orvella
