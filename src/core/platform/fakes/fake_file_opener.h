#pragma once

#include "core/platform/file_opener.h"

#include <QStringList>

namespace orvella::fakes {

// Records every path and folder it is asked to open and answers with `result`.
class FakeFileOpener final : public FileOpener
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeFileOpener)
public:
    using FileOpener::FileOpener;
    bool open(const QString& path) override;
    bool openFolder(const QString& folder) override;

    QStringList opened;
    QStringList folders;
    bool result = true;
};

} // namespace orvella::fakes
