#pragma once

#include "core/widgets/overlay_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>

#include <optional>

namespace orvella {

// Shows picker (a dialog's content that signals confirmed(T) or cancelled()) in dialog and
// waits for it: the value it confirmed, or none when it was cancelled or dismissed.
template <typename T, typename Picker>
QCoro::Task<std::optional<T>> pickedValue(QPointer<OverlayDialog> dialog, Picker* picker)
{
    dialog->closeOn(picker, &Picker::confirmed);
    dialog->closeOn(picker, &Picker::cancelled);
    const QVariant answer = co_await OverlayDialog::present(dialog, picker);
    if (answer.typeId() != QMetaType::fromType<T>().id())
        co_return std::nullopt;
    co_return answer.value<T>();
}

} // namespace orvella
