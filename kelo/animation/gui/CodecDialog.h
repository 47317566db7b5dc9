#pragma once
// "ビデオの圧縮": the encoder of the AVI file, chosen among uncompressed
// frames and the encoders this system's FFmpeg has for AVI streams.
#include "kelo/animation/video/AviWriter.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kelo {

class CodecDialog : public QDialog {
    Q_OBJECT
public:
    // `chosen`: the encoder's name to select first (the one used last).
    CodecDialog(std::vector<AviEncoder> encoders, const std::string& chosen, QWidget* parent = nullptr);
    // The chosen encoder's name (empty: uncompressed).
    std::string encoder() const;
    QListWidget* list() const { return list_; }

private:
    std::vector<AviEncoder> encoders_;
    QListWidget* list_;
};

} // namespace kelo
