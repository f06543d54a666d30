#pragma once

namespace orvella::crud {

// How one write to the server ended, as the repositories of the sale and purchase forms tell it.
enum class WriteStatus {
    Done, // the server took it
    Refused, // the server answered with a refusal (its message was shown)
    Failed, // nothing was recorded: no session, nothing could be sent, or a failure that says so
    Unconfirmed, // the request went out and no answer came: it may have been recorded
    NotSent, // an earlier write may have been recorded and the user chose not to send again
};

} // namespace orvella::crud
