#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>

#include <optional>

class QWidget;

namespace orvella {

// branchPromptAllows for one control of page: busy holds while the prompt is up, and a start
// while it holds asks nothing. The answer (busy cleared) while page is still there; none when
// the prompt was already up or page has gone meanwhile (then nothing of page is touched).
QCoro::Task<std::optional<bool>> branchPromptOnce(QWidget* page, state::ProviderContainer& container, bool& busy);

} // namespace orvella
