// The window kit: what every window draws and calls. Owner-drawn controls (push
// button, switch, selector, slider, spin field, page buttons) cut from the widget
// sheet, the panel drawing primitives, the message box, pauses scaled by the game
// speed, sounds, mouse pointers, the help window and the text scrambler. ContextoKit
// holds the kit's state and services.
#pragma once

#include "window_kit/codifica_texto.h"
#include "window_kit/cursores.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/deslizador.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/mensajes.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/selector.h"
#include "window_kit/servicios_kit.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"
#include "window_kit/adaptador_kit.h"
