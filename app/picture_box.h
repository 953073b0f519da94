// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace tolmira::app {

// A picture on the window: drawn at the top left corner or centred, its transparent parts
// showing whatever lies behind. A press and release on it is a click.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    void setCentred(bool centred);
    // Where the picture's top left corner stands in the box.
    QPoint imageOrigin() const;

    // Lets the keyboard click the picture: Tab reaches it, Space or Enter clicks it, and a
    // dotted frame shows while it has the keyboard.
    void setKeyboardClickable(bool clickable);

    // A small turning arc over the picture, while the side it shows is thinking.
    void setThinking(bool thinking);
    bool thinking() const { return spin_.isActive(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage image_;
    bool centred_ = false;
    bool pressed_ = false;
    QTimer spin_;
    int spinStep_ = 0;
};

} // namespace tolmira::app
