#pragma once

#include "core/crud/write_report.h"

#include <QString>

namespace orvella::catalogue {

// How the writes of a rack, shelf or variation report, for the record's noun ("Rack"):
// "Creating Rack..." and "Rack created successfully" (the server's message when it sends
// one), "Updating Rack..." and "Rack updated successfully", "Deleting..." and always "Rack
// deleted successfully"; a failure as "Creation failed: ", "Update failed: " or "Deletion
// failed: " with the server's message. Saves close the form page. A write that names a
// permission is refused with "Permission denied to create rack." (update, delete).
crud::WriteTexts recordWriteTexts(crud::WriteKind kind, const QString& noun, bool namesPermission);

} // namespace orvella::catalogue
