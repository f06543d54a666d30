#pragma once

namespace orvella {

class Clock;
class DocumentFeedback;
class FileOpener;
class ShareService;
class StandardPaths;

// The services the document flows use. All are the caller's and must outlive the call.
// opener is tried first; fallbackOpener and lastOpener (either may be null) are the two
// facilities tried after it, in that order.
struct DocumentServices
{
    StandardPaths& paths;
    FileOpener& opener;
    Clock& clock;
    DocumentFeedback& feedback;
    ShareService* share = nullptr;
    FileOpener* fallbackOpener = nullptr;
    FileOpener* lastOpener = nullptr;
};

} // namespace orvella
