// The page button, the pointer over the data picture and the exit button in the two
// summary views, as their rules stand whatever the view draws.
#include "historico_fixture.h"

namespace tarvelo::prueba {
namespace {

class Vistas : public HistoricoTest {
 protected:
  void SetUp() override {
    HistoricoTest::SetUp();
    PonMesa(a->parejasEnMesa);
    Abre();
  }
};

TEST_F(Vistas, ThePageButtonOfTheStatisticsOfOneGameHasTwoPages) {
  v->VistaPartidas = false;
  v->VistaParciales = true;
  v->PaginaParciales = 1;
  const bool enPagina1[5] = {false, false, false, true, true};
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(v->PuedePasarPagina(s), enPagina1[s]) << s;
  Pagina(4);
  EXPECT_EQ(v->PaginaParciales, 2);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(v->PuedePasarPagina(s), !enPagina1[s]) << s;
  Pagina(2);
  EXPECT_EQ(v->PaginaParciales, 1);
  Pagina(3);
  Pagina(1);
  EXPECT_EQ(v->PaginaParciales, 1);
}

TEST_F(Vistas, ThePageButtonOfTheTotalsMovesByFifteenRows) {
  v->VistaPartidas = false;
  v->VistaTotales = true;
  v->Lis_Acumu.assign(31, QStringLiteral("fila"));
  v->UltimaPaginaTotales = 30;
  v->PrimeraFilaTotales = 0;
  EXPECT_FALSE(v->PuedePasarPagina(1));
  EXPECT_FALSE(v->PuedePasarPagina(2));
  Pagina(3);
  EXPECT_EQ(v->PrimeraFilaTotales, 15);
  Pagina(4);
  EXPECT_EQ(v->PrimeraFilaTotales, 30);
  EXPECT_FALSE(v->PuedePasarPagina(3));
  EXPECT_FALSE(v->PuedePasarPagina(4));
  Pagina(2);
  EXPECT_EQ(v->PrimeraFilaTotales, 15);
  Pagina(1);
  EXPECT_EQ(v->PrimeraFilaTotales, 0);
}

TEST_F(Vistas, TheColumnUnderThePointerOffersSortingUnlessItSortsAlready) {
  v->VistaPartidas = false;
  v->VistaParciales = true;
  v->PaginaParciales = 2;
  v->XColumnasResumen = 100;
  v->YCabeceraResumen = 50;
  v->AltoCabeceraResumen = 30;
  v->AnchoColumnaResumen = 60;
  v->ColumnaOrden = 1;
  Mueve(100 + 60 + 5, 60);  // the second column of page 2
  EXPECT_EQ(v->ColumnaApuntada, 9);
  EXPECT_EQ(v->PunteroActual, 21);
  EXPECT_EQ(v->Pic_Dat->toolTip(), QStringLiteral(" Clasificar por esta columna "));
  Mueve(100 + 60 + 5, 80);  // below the header
  EXPECT_EQ(v->ColumnaApuntada, 0);
  EXPECT_EQ(v->PunteroActual, 0);
  v->ColumnaOrden = 9;
  Mueve(100 + 60 + 5, 60);
  EXPECT_EQ(v->ColumnaApuntada, 9);
  EXPECT_EQ(v->PunteroActual, 0);
  // Past the last column of the page there is nothing to sort by.
  Mueve(100 + 7 * 60 + 5, 60);
  EXPECT_EQ(v->ColumnaApuntada, 0);
  EXPECT_EQ(v->PunteroActual, 0);
  // The totals have three columns of sortable header.
  v->VistaParciales = false;
  v->VistaTotales = true;
  v->ColumnaOrden = 1;
  Mueve(100 + 3 * 60 + 5, 60);
  EXPECT_EQ(v->ColumnaApuntada, 0);
  Mueve(100 + 120 + 5, 60);
  EXPECT_EQ(v->ColumnaApuntada, 3);
  Clic(100 + 120 + 5, 60);
  EXPECT_EQ(v->ColumnaOrden, 3);
}

TEST_F(Vistas, TheExitButtonStepsBackFromEachSummary) {
  v->VistaPartidas = false;
  v->VistaTotales = true;
  PulsaSalir();
  EXPECT_TRUE(v->VistaPartidas);
  EXPECT_FALSE(v->VistaTotales);
  Clic(530, YFila(MuestraFila(a->finalizadas[1] + ".ddt")) + 14);
  v->VistaManos = false;
  v->VistaParciales = true;
  PulsaSalir();
  EXPECT_TRUE(v->VistaManos);
  EXPECT_FALSE(v->VistaParciales);
  EXPECT_TRUE(v->isVisible());
}

}  // namespace
}  // namespace tarvelo::prueba
