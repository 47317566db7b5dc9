#include "kelo/shell/OptionPages.h"

#include "kelo/base/OptionTable.h"

#include <algorithm>
#include <type_traits>

namespace kelo {
namespace {

using K = OptionKind;

OptionItem flag(const char* key, const char* caption, bool nextStart = false) {
    OptionItem item{key, K::Flag, caption};
    item.nextStart = nextStart;
    return item;
}

OptionItem choice(const char* key, const char* caption, std::vector<const char*> choices) {
    OptionItem item{key, K::Choice, caption};
    item.maximum = int(choices.size()) - 1;
    item.choices = std::move(choices);
    return item;
}

OptionItem number(const char* key, const char* caption, int minimum, int maximum, const char* unit = nullptr) {
    OptionItem item{key, K::Number, caption, minimum, maximum};
    item.unit = unit;
    return item;
}

OptionItem colour(const char* key, const char* caption) {
    return OptionItem{key, K::Colour, caption, 0, 0xFFFFFF};
}

OptionItem folder(const char* key, const char* caption) { return OptionItem{key, K::Folder, caption}; }

std::vector<OptionPage> makePages() {
    return {
        {"全般",
         {flag("m_bKeloUniqueBoot", "KELOを二つ以上起動しない(&U)"),
          number("show_lastfile", "最近使ったファイルの表示数(&N)", 0, 16, "個"),
          flag("enable_save_window_status", "起動時にツールバーとウィンドウの状態を元に戻す(&W)"),
          flag("m_bSaveWindowEverySize", "ウィンドウの状態を画面の解像度ごとに保存する(&R)"),
          flag("enable_save_opened_wnd", "終了時に開いていた画像を次の起動時に開く(&O)"),
          flag("m_bMainFramePreferablyActive", "マウスが乗ったらメインウィンドウをアクティブにする(&M)"),
          flag("m_bCtrlToMainFrame", "フローティングウィンドウでCtrlキーを押すとメインウィンドウに戻る(&C)")}},
        {"ファイル",
         {flag("m_bEnableSameDefaultFolder", "ファイルを開く時、前回のフォルダから始める(&F)"),
          flag("enable_save_ok", "上書き保存の前に確認する(&S)"),
          flag("enable_kel_nochange", "KELO形式の画像を他の形式で保存しても作業ファイル名はそのまま(&K)"),
          folder("m_SpiDir", "プラグインのフォルダ(&P)")}},
        {"描画",
         {flag("m_bRCGetFromVL", "右クリックの色の取得を表示中のレイヤから行う(&V)"),
          flag("m_bRDBLCGet", "右ダブルクリックで背景色を取得する(&B)"),
          flag("m_bInvisibleLayerNotDraw", "非表示のレイヤには描画しない(&I)"),
          flag("m_bEnableTransValueEachPen", "不透明度をペンごとに覚える(&T)"),
          flag("m_bResetPenEffectAfterDraw", "描画の後でペン効果を解除する(&E)"),
          flag("m_bResetPaintStyleAtSelectPaintPen", "塗りつぶしペンを選んだ時に塗り方を通常に戻す(&P)"),
          flag("enable_rdrag_sel", "描画ツールの右ドラッグで矩形選択する(&R)"),
          flag("enable_autoscroll", "ドラッグ中にウィンドウの外に出たら自動でスクロールする(&A)")}},
        {"選択範囲",
         {flag("m_bSelectedAreaShare", "全てのレイヤで選択範囲を共有する(&S)"),
          flag("m_bGetFromVisibleLayer", "色による選択を表示中のレイヤから行う(&V)"),
          flag("m_bEnableSelectAutoCancel", "描画ツールを選んだら選択を解除する(&C)"),
          flag("sel_clip", "範囲選択時に画像外を選択しない(&L)"),
          choice("sel_rbutton_type", "選択ツールの右クリック",
                 {"範囲内はメニュー、範囲外は選択解除", "常に選択解除", "常にメニュー"}),
          choice("sel_show_type", "選択範囲の枠", {"反転破線", "白黒破線"}),
          flag("sel_show_animation", "選択範囲の枠を動かす(&A)"),
          flag("sel_draw_type", "選択範囲内に描画する時も枠を描き直す(&D)"),
          flag("enable_paste_selpos", "選択範囲の座標に合わせて貼り付ける(&P)"),
          choice("enable_paste_type", "ツールバーの貼り付けボタン", {"現在の画像に貼り付ける", "新しいウィンドウに貼り付ける"}),
          flag("enable_liner", "拡大縮小と回転で線形補間を使う(&I)"),
          choice("edit_unit_type", "編集単位での選択範囲の移動", {"移動を始めた位置から", "画像の左上 (0,0) から"})}},
        {"表示",
         {choice("m_btMarginType", "画像の周りの余白",
                 {"白と黒の市松模様", "白と灰色の市松模様", "白", "黒", "灰色"}),
          flag("enable_zoom_rect", "ルーペでドラッグした範囲を拡大する(&R)"),
          flag("enable_zoom_center", "拡大・縮小の時に表示の中心を保つ(&Z)"),
          flag("enable_scroll_center", "画像の端が画面中央に来るまでスクロール出来るようにする(&S)"),
          flag("enable_autosizing", "画像ウィンドウの大きさを画像に合わせる(&A)"),
          flag("enable_window_full", "新しいウィンドウを最大化して開く(&M)"),
          flag("enable_fullcolor", "画像を24ビットカラーで表示する(&F)", true)}},
        {"グリッド",
         {choice("grid_type", "グリッドの種類",
                 {"大グリッド（白黒破線）と小グリッド", "大グリッドのみ（反転点）", "大グリッドのみ（反転線）"}),
          number("grid_big_x", "大グリッドの幅(&W)", 1, 4000),
          number("grid_big_y", "大グリッドの高さ(&H)", 1, 4000),
          flag("enable_grid_vsame", "大グリッドの幅と高さを同じにする(&G)"),
          number("grid_big", "大グリッドを表示する倍率(&B)", 1, 32, "倍以上"),
          number("grid_small", "小グリッドを表示する倍率(&S)", 1, 32, "倍以上"),
          colour("gird_big_col1_ref", "大グリッドの色１"),
          colour("gird_big_col2_ref", "大グリッドの色２"),
          colour("grid_small_col_ref", "小グリッドの色"),
          number("eux", "編集単位の幅(&X)", 1, 4000),
          number("euy", "編集単位の高さ(&Y)", 1, 4000),
          flag("enable_eunit_vsame", "編集単位の幅と高さを同じにする(&E)"),
          flag("enable_eunit_same_grid", "編集単位を大グリッドと同じにする(&U)")}},
        {"ツールバー",
         {flag("enable_optdlg_style", "オプションバーを少し縦長の形にする(&O)", true),
          flag("enable_laydlg_style", "レイヤバーを少し縦長の形にする(&L)"),
          flag("enable_dlgbar_old", "ダイアログバーを旧ツールバーの高さにする(&D)", true),
          flag("enable_toolbar_old", "ドッキングするツールバーを旧形式にする(&B)"),
          flag("enable_dialog_toolbar_old", "フローティングウィンドウ内のツールバーを旧形式にする(&T)"),
          flag("enable_dialog_mini_title", "フローティングウィンドウのタイトルバーを小さくする(&M)")}},
        {"バックアップ",
         {number("backup_use", "画像ごとの履歴に使うメモリ(&H)", 1, 2047, "MB"),
          flag("backup_enable", "自動バックアップする(&B)"),
          number("backup_interval", "自動バックアップの間隔(&I)", 1, 1440, "分"),
          folder("BackupDir", "バックアップのフォルダ(&F)"),
          flag("m_bBackupUniqueName", "バックアップごとに新しいファイル名を付ける(&U)")}},
    };
}

constexpr const char* kBars = "オプションバーとトーンバーで設定";
constexpr const char* kSelectionBar = "選択ツールのオプションバーで設定";

const std::vector<OffPageOption> kOffPages = {
    {"m_nOptionCurSel", "このダイアログが最後に表示したページ"},
    {"m_strReadFolder", "ファイルを開くダイアログが覚えるフォルダ"},
    {"m_SaveAsExt", "名前を付けて保存ダイアログが覚える拡張子"},
    {"pen_width", kBars},
    {"pen_form", kBars},
    {"pen_pattern", kBars},
    {"pen_slide", kBars},
    {"pen_box_circle", kBars},
    {"pen_prob", kBars},
    {"pen_bezier_element", kBars},
    {"pen_bezier_precision", kBars},
    {"pen_paint_grad", kBars},
    {"pen_paint_type", kBars},
    {"enable_square", kBars},
    {"enable_radius", kBars},
    {"enable_inside", kBars},
    {"enable_edit_unit", kBars},
    {"enable_line_cont", kBars},
    {"sel_set_type", kSelectionBar},
    {"enable_colorkey", kSelectionBar},
    {"enable_colorkey2", kSelectionBar},
};

// Width and height kept equal while a flag is on; turning it on gives the
// height the width.
struct Link {
    const char* flag;
    const char* width;
    const char* height;
};
constexpr Link kLinks[] = {
    {"enable_grid_vsame", "grid_big_x", "grid_big_y"},
    {"enable_eunit_vsame", "eux", "euy"},
};

// Stores `value` into the field as loading would; true when it changed.
bool assign(Options& options, std::string_view key, std::int32_t value) {
    const SettingField<Options>* field = findField(optionSection(), key);
    if (!field) return false;
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(options.*member)>;
            T& f = options.*member;
            if constexpr (std::is_same_v<T, bool>) {
                const bool v = value != 0;
                if (f == v) return false;
                f = v;
                return true;
            } else if constexpr (std::is_integral_v<T>) {
                const T v = static_cast<T>(value);
                if (f == v) return false;
                f = v;
                return true;
            } else {
                return false;
            }
        },
        field->member);
}

void write(SettingsStore* store, const Options& options, const std::vector<std::string>& keys) {
    if (!store) return;
    for (const std::string& key : keys)
        if (const SettingField<Options>* field = findField(optionSection(), key))
            saveField(*store, optionSection(), *field, options);
}

std::int32_t held(const OptionItem& item, std::int32_t value) {
    switch (item.kind) {
    case K::Flag: return value != 0 ? 1 : 0;
    case K::Colour: return value & 0xFFFFFF;
    case K::Choice:
    case K::Number: return std::clamp<std::int32_t>(value, item.minimum, item.maximum);
    case K::Folder: break;
    }
    return value;
}

} // namespace

const std::vector<OptionPage>& optionPages() {
    static const std::vector<OptionPage> pages = makePages();
    return pages;
}

const std::vector<OffPageOption>& optionsOffPages() { return kOffPages; }

const OptionItem* findOptionItem(std::string_view key) {
    for (const OptionPage& page : optionPages())
        for (const OptionItem& item : page.items)
            if (key == item.key) return &item;
    return nullptr;
}

std::int32_t optionValue(const Options& options, std::string_view key) {
    const SettingField<Options>* field = findField(optionSection(), key);
    if (!field) return 0;
    return std::visit(
        [&](auto member) -> std::int32_t {
            using T = std::remove_cvref_t<decltype(options.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                return options.*member ? 1 : 0;
            else if constexpr (std::is_integral_v<T>)
                return static_cast<std::int32_t>(options.*member);
            else
                return 0;
        },
        field->member);
}

std::string optionText(const Options& options, std::string_view key) {
    const SettingField<Options>* field = findField(optionSection(), key);
    if (!field) return {};
    if (const auto* member = std::get_if<std::string Options::*>(&field->member)) return options.**member;
    return {};
}

std::vector<std::string> setOption(Options& options, std::string_view key, std::int32_t value,
                                   SettingsStore* store) {
    const OptionItem* item = findOptionItem(key);
    if (!item || item->kind == K::Folder) return {};
    const std::int32_t v = held(*item, value);
    std::vector<std::string> changed;
    if (assign(options, key, v)) changed.emplace_back(key);
    for (const Link& link : kLinks) {
        const bool on = optionValue(options, link.flag) != 0;
        const char* follower = nullptr;
        std::int32_t followed = v;
        if (key == link.flag && on) {
            follower = link.height;
            followed = optionValue(options, link.width);
        } else if (on && key == link.width) {
            follower = link.height;
        } else if (on && key == link.height) {
            follower = link.width;
        }
        if (follower && assign(options, follower, followed)) changed.emplace_back(follower);
    }
    write(store, options, changed);
    return changed;
}

std::vector<std::string> setOptionText(Options& options, std::string_view key, const std::string& text,
                                       SettingsStore* store) {
    const OptionItem* item = findOptionItem(key);
    if (!item || item->kind != K::Folder) return {};
    const SettingField<Options>* field = findField(optionSection(), key);
    std::string& target = options.*std::get<std::string Options::*>(field->member);
    if (target == text) return {};
    target = text;
    std::vector<std::string> changed{std::string(key)};
    write(store, options, changed);
    return changed;
}

int optionStartPage(const Options& options) {
    const int pages = int(optionPages().size());
    return options.m_nOptionCurSel >= 0 && options.m_nOptionCurSel < pages ? options.m_nOptionCurSel : 0;
}

std::vector<std::string> setOptionPage(Options& options, int page, SettingsStore* store) {
    page = std::clamp(page, 0, int(optionPages().size()) - 1);
    if (!assign(options, "m_nOptionCurSel", page)) return {};
    std::vector<std::string> changed{"m_nOptionCurSel"};
    write(store, options, changed);
    return changed;
}

} // namespace kelo
