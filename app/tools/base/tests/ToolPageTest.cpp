#include "ToolPageTest.h"

#include <panelkit/testing/fontfaces.h>

void ToolPageTestBase::textsAreDrawnInTheirFaces()
{
    const QStringList outside = panelkit::testing::textsOutsideTheirFace(m_page->root());
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}
