#include "kelo/document/formats/SaveLayerWarning.h"

#include "kelo/base/Reporter.h"

namespace kelo {

std::string layerWarningText(const std::string& formatName) {
    return std::string("　現在、レイヤ機能により、複数のレイヤが存在します。ここで") + formatName +
           "形式のまま保存すると、レイヤは全て重なった状態で保存され、次回そのﾌｧｲﾙを開いたとしても、複数のレイヤの情報は読み込まれません。\n　レイヤ情報を失いたくない場合にはKELO形式で保存するようにして下さい。";
}

LayerWarningChoice askLayerWarning(const CKelodrawDoc& doc, const std::string& formatName, const SaveOptions& options,
                                   Reporter& reporter) {
    if (doc.layerCount <= 1 || !options.interactive) return LayerWarningChoice::SaveFormat;
    const std::vector<std::string> buttons = {formatName + "形式(&O)", "KELO形式(&E)", "ｷｬﾝｾﾙ(&C)"};
    switch (reporter.choice(layerWarningText(formatName), "KELO保存確認", buttons, MessageIcon::Warning)) {
    case Answer::Yes: return LayerWarningChoice::SaveFormat;
    case Answer::No: return LayerWarningChoice::SaveNative;
    default: return LayerWarningChoice::Cancel;
    }
}

std::string nativeCopyPath(const std::string& path) {
    const std::string ext = fileExtension(path);
    return path.substr(0, path.size() - ext.size()) + ".kel";
}

} // namespace kelo
