/*
 * Loads two icons from the report dialogs' Qt resources, registering those resources first. The
 * form-list icon is built once, with its magenta pixels masked out, and stays a null icon if the
 * picture is missing.
 */
#include "report/qt/FormListImage.h"

#include <QBitmap>
#include <QPixmap>

// The resources of a static library are registered by hand.
static void InitReportDialogResources() { Q_INIT_RESOURCE(ReportDialogs); }

QIcon FormListIcon() {
    static const QIcon icon = [] {
        InitReportDialogResources();
        QPixmap picture(QStringLiteral(":/bitmaps/form_list.png"));
        if (picture.isNull()) return QIcon();
        picture.setMask(picture.createMaskFromColor(QColor(0xFF, 0x00, 0xFF)));
        return QIcon(picture);
    }();
    return icon;
}

QIcon PreviewWindowIcon() {
    InitReportDialogResources();
    return QIcon(QStringLiteral(":/report/preview_icon.png"));
}
