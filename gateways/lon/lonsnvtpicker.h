#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// The SNVT picker (fSNVT): a modal list of the SNVT table's rows from which the user chooses
// one for the selected points; the chosen row goes back to the form that opened it.
namespace orv::gw::lon {

class SnvtTable;

// What owns the picker: it takes the chosen row of the SNVT table.
class SnvtLink {
public:
    virtual ~SnvtLink() = default;
    virtual void SNVTLink_Pasa(int idSNVT) = 0;
};

class SnvtPicker final : public QDialog {
    Q_OBJECT
public:
    SnvtPicker(const SnvtTable& table, const QString& aceptar, const QString& cancelar, QWidget* parent = nullptr);

    // Prepares the list for `destino` (filled once, in table order, while it is empty) and
    // selects the entry named by the trimmed `strSNVT`; an unknown name keeps the selection.
    void SNVTLink_Muestra(SnvtLink* destino, QString& strSNVT);

    QTreeWidget* lvwPro = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void acceptChoice();

    const SnvtTable& m_table;
    SnvtLink* mFormDestino = nullptr;
};

} // namespace orv::gw::lon
