#pragma once

#include <chrono>

namespace orvella {

// How long a request waits in silence: the one setting every client of the system takes its
// bound from (read client, write client, plain client, multipart uploads, pictures). The bound
// runs to the server's first byte and again between any two; an answer that keeps coming is
// never cut off. A read that gets no byte in time fails and its screen shows its error with
// Retry; a write fails with the sentence that it may have reached the server.
struct RequestTimeouts
{
    std::chrono::milliseconds read { 30000 };
    std::chrono::milliseconds write { 60000 };
};

// The bounds in force now (process-wide; the defaults above unless changed).
RequestTimeouts requestTimeouts();
// Changes the bounds for every request started from now on.
void setRequestTimeouts(RequestTimeouts timeouts);

} // namespace orvella
