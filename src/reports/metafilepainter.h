// Replays a metafile picture (a technical-data drawing) onto a QPainter.
#pragma once

#include "core/reports/metafile.h"

class QPainter;
class QRectF;

namespace velor {

/// Draws `picture` into `target` (painter units), scaled to fit with its proportions kept and
/// centred in the box. The painter's state is left as it was.
void paintMetafile(QPainter& painter, const MetafilePicture& picture, const QRectF& target);

} // namespace velor
