#include "core/l10n/locale_change_notifier.h"
