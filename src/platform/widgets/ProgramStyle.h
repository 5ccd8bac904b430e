#pragma once

#include <QPixmap>
#include <QProxyStyle>

// A PNG picture read as PNG without guessing: left to guess, Qt loads every image format plugin
// to ask it first, while the first window is still being built.
QPixmap ReadPng(const QString &fileName);

// The desktop's style with one icon of its own: the menu bar's overflow button (shown only when
// the menus do not fit) gets Qt's own arrow pictures read straight from Qt's resources. The
// common style would read them letting Qt guess their format (see ReadPng).
class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // key: the style to dress, as QStyleFactory names it.
    explicit TProgramStyle(const QString &key);
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
