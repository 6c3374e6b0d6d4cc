// Lays out the tileset properties dialog.

#include "tileset_properties.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Edits the tileset's four texts in a modal dialog that can be reused. edit() runs load(), shows
// the dialog and calls store() only after OK. The line edits may hold shortened text, so load()
// also keeps the full originals in loaded_, and store() chooses between the two for each field;
// load() therefore has to come first.
QLineEdit* makeEdit(QWidget* parent, const char* name, int limit)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(limit);
    edit->setMinimumWidth(320);
    return edit;
}

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An edit cuts text longer than its entry limit when it is set; an untouched edit gives
// back the stored text whole, so opening the dialog and pressing OK loses nothing.
std::string textOf(const QLineEdit* edit, const std::string& loaded)
{
    // With a limit of 50, a stored text of 60 characters shows as 50: left alone it returns all
    // 60, but after any typing the shortened text is what gets stored.
    return edit->isModified() ? edit->text().toStdString() : loaded;
}

}  // namespace

TTilesetProperties::TTilesetProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("TTilesetProperties");
    setWindowTitle(tr("Tileset Properties"));
    name_ = makeEdit(this, "Name", tilesetdoc::kAuthorEntryLimit);
    copyright_ = makeEdit(this, "Copyright", tilesetdoc::kCopyrightEntryLimit);
    website_ = makeEdit(this, "Website", tilesetdoc::kWebsiteEntryLimit);
    email_ = makeEdit(this, "EMail", tilesetdoc::kEMailEntryLimit);

    auto* form = new QFormLayout;
    form->addRow(tr("Author"), name_);
    form->addRow(tr("Copyright Notice"), copyright_);
    form->addRow(tr("Website Address"), website_);
    form->addRow(tr("Contact E-Mail"), email_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Holds the dialog at its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// setText() also clears each edit's modified flag, so changes from an earlier showing do not count
// as changes to the new texts.
void TTilesetProperties::load(const tilesetdoc::TilesetFields& fields)
{
    loaded_ = fields;
    name_->setText(fromUtf8(fields.author));
    copyright_->setText(fromUtf8(fields.copyright));
    website_->setText(fromUtf8(fields.website));
    email_->setText(fromUtf8(fields.email));
}

void TTilesetProperties::store(tilesetdoc::TilesetFields& fields) const
{
    fields.author = textOf(name_, loaded_.author);
    fields.copyright = textOf(copyright_, loaded_.copyright);
    fields.website = textOf(website_, loaded_.website);
    fields.email = textOf(email_, loaded_.email);
}

// On Cancel `fields` is left untouched. The focus is set on each call because the reused dialog
// would otherwise reopen on the field last used.
bool TTilesetProperties::edit(tilesetdoc::TilesetFields& fields)
{
    load(fields);
    name_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    store(fields);
    return true;
}
