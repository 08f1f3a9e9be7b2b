/*
 * Composes the texts shown when progress cannot be saved. For fills the three parts of the notice
 * and UnsavedAtQuit builds a single line; both take the cause from Reason, so the two messages
 * agree on why saving failed.
 */
#include "state/SaveNotice.h"

namespace SaveNotice {
namespace {

std::string Reason(eng::SaveProblem problem, bool chinese) {
    switch (problem) {
        case eng::SaveProblem::NoFolder:
            return chinese ? "存档的位置无法使用（那里是文件夹或文件）。"
                           : "The place for the save file cannot be used (a folder or file is in the way).";
        case eng::SaveProblem::ReadOnly:
            return chinese ? "存档所在的文件夹或磁盘不允许写入。"
                           : "The folder or disk of the save file does not allow writing.";
        case eng::SaveProblem::DiskFull:
            return chinese ? "磁盘已满。" : "The disk is full.";
        case eng::SaveProblem::Locked:
            return chinese ? "另一个程序正在占用存档文件。" : "Another program is holding the save file.";
        case eng::SaveProblem::Failed:
        case eng::SaveProblem::None:
            // Failed and None have no cause to name, so they leave the switch for the general
            // sentence below, and the function returns a text for every problem.
            break;
    }
    return chinese ? "存档文件拒绝写入。" : "The save file refuses writing.";
}

}  // namespace

Texts For(eng::SaveProblem problem, bool chinese) {
    Texts t;
    t.title = chinese ? "进度无法保存" : "Progress cannot be saved";
    t.reason = Reason(problem, chinese);
    t.effect = chinese ? "可以照常游戏，但本次的新进度在退出后不会保留。"
                       : "You can play on, but what you win now is kept only until you quit.";
    return t;
}

std::string UnsavedAtQuit(size_t unsaved, eng::SaveProblem problem, bool chinese) {
    // The count is used as given: 1 reads "1 change", while 0 and 3 read "0 changes" and "3
    // changes". The Chinese line has one form for all counts.
    const std::string n = std::to_string(unsaved);
    return chinese ? n + " 项进度未能保存：" + Reason(problem, chinese)
                   : n + (unsaved == 1 ? " change" : " changes") + " to your progress could not be saved: " +
                         Reason(problem, chinese);
}

}  // namespace SaveNotice
