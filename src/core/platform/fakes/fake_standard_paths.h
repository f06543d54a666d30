#pragma once

#include "core/platform/standard_paths.h"

#include <QTemporaryDir>

namespace orvella::fakes {

// Documents, application data, temporary and downloads folders inside one QTemporaryDir, removed with it.
class FakeStandardPaths final : public StandardPaths
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeStandardPaths)
public:
    using StandardPaths::StandardPaths;
    QString documents() const override;
    QString appData() const override;
    QString temporary() const override;
    QString downloads() const override;

    QString root() const { return m_dir.path(); }

private:
    QString sub(const QString& name) const;
    QTemporaryDir m_dir;
};

} // namespace orvella::fakes
