#pragma once

#include "core/platform/file_picker.h"

#include <QList>

namespace orvella::fakes {

// Answers with `answer` (nothing: the user cancelled) and records the extensions asked for.
class FakeFilePicker final : public FilePicker
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeFilePicker)
public:
    using FilePicker::FilePicker;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;

    std::optional<QString> answer;
    QList<QStringList> requests;
};

} // namespace orvella::fakes
