#pragma once

#include "core/platform/standard_paths.h"

namespace orvella {

// QStandardPaths' writable folders; each is created when first asked for.
class SystemStandardPaths final : public StandardPaths
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemStandardPaths)
public:
    explicit SystemStandardPaths(QObject* parent = nullptr);
    QString documents() const override;
    QString appData() const override;
    QString temporary() const override;
    QString downloads() const override;
};

} // namespace orvella
