#pragma once

// The message class: `S::of(this).save()`, `S::current().vat()`, `S::current().resendOtpSeconds(30)`.
#include "core/l10n/generated/s.h"
