#pragma once

#include "core/platform/file_opener.h"

#include <QStringList>

namespace orvella::fakes {

// Records every path it is asked to open and answers with `result`.
class FakeFileOpener final : public FileOpener
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeFileOpener)
public:
    explicit FakeFileOpener(QObject* parent = nullptr);
    bool open(const QString& path) override;

    QStringList opened;
    bool result = true;
};

} // namespace orvella::fakes
