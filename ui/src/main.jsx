import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import Aplicativo from './Aplicativo.jsx';
import { FACES_INICIAIS, carregar_faces, faces_do_idioma } from './faces_iniciais.js';
import { idioma_inicial } from './idioma.js';
import './estilo.css';

carregar_faces(undefined, [...FACES_INICIAIS, ...faces_do_idioma(idioma_inicial())]).then(() => {
  createRoot(document.getElementById('root')).render(
    <StrictMode>
      <Aplicativo />
    </StrictMode>,
  );
});
