/*
 * Gives the progress messages of the page-image books in English or Russian, with the page number
 * and percentage put in.
 */
#include "bookimage/BookimageMessages.h"

#include "core/MessagePairs.h"

namespace bookimage {
namespace {

// Both texts of a row must carry the same "%1" and "%2", or one language would lose a value the
// other shows.
const core::MessagePair<ImageStatus> ImageStatusTable[] = {
    {ImageStatus::PreparingPictures, "...book image: preparing pictures...%1%",
     "...образ книги: подготовка рисунков...%1%"},
    {ImageStatus::SavingPages, "...making book image: saving pages...page %1 (%2%)",
     "...создание образа книги: запись страниц...страница %1 (%2%)"},
    {ImageStatus::Reformatting, "...re-formatting book pages, wait please...",
     "...переформатирование страниц книги, подождите, пожалуйста..."},
};

}  // namespace

std::string StatusText(ImageStatus id, const std::string& first, const std::string& second) {
    return core::PairText(ImageStatusTable, id, first, second);
}

}  // namespace bookimage
