// The picture of a family's connection positions on the Design page: a schematic of the shell
// and tube bundle, the coil or the plate pack with its connections K1-K4 (D3, D4 on the two-pass
// plates), hot connections in red, cold ones in blue, arrows for the flow direction.
#pragma once

#include "core/techdata/designoptions.h"

#include <QWidget>

namespace velor {

class FamilyPicture : public QWidget
{
    Q_OBJECT
public:
    explicit FamilyPicture(DesignFamily family, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesignFamily m_family;
};

} // namespace velor
