// The picture of a type's connection positions on the Design page: the type's technical-data
// drawing, the same the technical data sheet prints, so that both show every connection in one
// place. Without a drawing file, a schematic of the shell and tube bundle, the coil or the plate
// pack with its connections K1-K4 (D3, D4 on the two-pass plates) laid out as the drawings lay
// them out, hot connections in red, cold ones in blue, arrows for the flow direction.
#pragma once

#include "core/reports/metafile.h"
#include "core/techdata/designoptions.h"

#include <QWidget>
#include <filesystem>
#include <optional>

namespace velor {

class FamilyPicture : public QWidget
{
    Q_OBJECT
public:
    explicit FamilyPicture(DesignFamily family, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    /// The drawing file of the type shown (a missing or unreadable file: the schematic).
    void setDrawing(const std::filesystem::path& drawing);
    bool showsDrawing() const { return m_drawing.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesignFamily m_family;
    std::optional<MetafilePicture> m_drawing;
    std::filesystem::path m_drawingPath;
};

} // namespace velor
